// The data folder (SDL's pref path under /libsdl) lives in IndexedDB: read in before main runs,
// written back after every finished file write (HR_FlushStorage, called by PersistentStorage).
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  FS.mkdir('/libsdl');
  FS.mount(IDBFS, {}, '/libsdl');
  addRunDependency('hr-storage');
  FS.syncfs(true, function (err) {
    if (err) console.warn('storage: saved data not read: ' + err);
    removeRunDependency('hr-storage');
  });
});

// One sync at a time: a write during a sync asks for one more after it, which takes everything.
// A sync that fails (a file replaced while it ran) is tried once more before it is reported.
var hrFlushBusy = false;
var hrFlushAgain = false;
function HR_FlushStorage(retry) {
  if (hrFlushBusy) { hrFlushAgain = true; return; }
  hrFlushBusy = true;
  FS.syncfs(false, function (err) {
    hrFlushBusy = false;
    if (err && !retry) { HR_FlushStorage(true); return; }
    if (err) console.warn('storage: saved data not written to the browser storage: ' + err);
    if (hrFlushAgain) { hrFlushAgain = false; HR_FlushStorage(); }
  });
}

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
    // Refused or full (a quota error): the same as a full disk. Play goes on with what is in
    // memory; the next finished write syncs everything again.
    if (err) console.error('storage: the browser refused to store the data folder (storage full or denied: ' +
                           err + '); progress since the last stored write is kept only until this page closes');
    if (hrFlushAgain) { hrFlushAgain = false; HR_FlushStorage(); }
  });
}

// The browser may evict the data folder unless it grants persistent storage. Asked once per page
// load (the first time the game's texts are in); a refusal shows the game's notice text once per
// browser (localStorage remembers it), as a banner over the canvas that a tap closes.
var hrAskedToKeep = false;
function HR_AskToKeep(notice) {
  if (hrAskedToKeep) return;
  hrAskedToKeep = true;
  if (!navigator.storage || !navigator.storage.persist) { HR_ShowEvictionNotice(notice); return; }
  navigator.storage.persisted().then(function (kept) {
    return kept || navigator.storage.persist();
  }).then(function (granted) {
    console.log('storage: persistent storage ' + (granted ? 'granted' : 'not granted'));
    if (!granted) HR_ShowEvictionNotice(notice);
  }, function (err) {
    console.warn('storage: persistent storage request failed: ' + err);
    HR_ShowEvictionNotice(notice);
  });
}

function HR_ShowEvictionNotice(notice) {
  try {
    if (localStorage.getItem('hr-eviction-told')) return;
    localStorage.setItem('hr-eviction-told', '1');
  } catch (e) { /* no localStorage: tell every visit rather than never */ }
  if (!notice || typeof document == 'undefined') return;
  var banner = document.createElement('div');
  banner.id = 'hr-notice';
  banner.className = 'hr-notice';
  banner.textContent = notice;
  var close = function () { if (banner.parentNode) banner.parentNode.removeChild(banner); };
  // Closed on release, so the touch that closes it does not reach the game below. A touch
  // anywhere else closes it too, and reaches the game: the notice never holds a control back.
  banner.addEventListener('pointerup', function (e) { e.stopPropagation(); close(); });
  window.addEventListener('pointerup', close, {once: true});
  setTimeout(close, 12000);
  document.body.appendChild(banner);
}

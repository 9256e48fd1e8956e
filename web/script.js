// Automation scripts in the page: ?script=NAME runs scripts/NAME.script (the native build's
// tests/scripts and tests/web scripts, copied beside the page) as the native build does with
// --script, in a fresh data folder in memory (the player's saves are not touched), with the
// options of its first line "# args: ...". Results go to the console; the last line is
// "script done RC". Only plain names are taken, so the address cannot reach another path.
Module['arguments'] = Module['arguments'] || [];

function hrScriptName() {
  if (typeof location == 'undefined') return null;
  var name = new URLSearchParams(location.search).get('script');
  if (name === null) return null;
  if (!/^[A-Za-z0-9_-]{1,80}$/.test(name)) {
    console.error('script: not a script name: ' + name);
    return null;
  }
  return name;
}

// The words of a "# args:" line, "double quotes" keeping spaces.
function hrScriptArgs(firstLine) {
  var m = /^# args:(.*)$/.exec(firstLine);
  if (!m) return [];
  var words = [], re = /"([^"]*)"|(\S+)/g, w;
  while ((w = re.exec(m[1])) !== null) words.push(w[1] !== undefined ? w[1] : w[2]);
  return words;
}

(function () {
  var name = hrScriptName();
  if (!name) return;
  Module['preRun'] = [].concat(Module['preRun'] || [], function () {
    addRunDependency('hr-script');
    fetch('scripts/' + name + '.script').then(function (r) {
      if (!r.ok) throw new Error('HTTP ' + r.status);
      return r.text();
    }).then(function (text) {
      FS.mkdirTree('/scripts');
      FS.mkdirTree('/script-data');
      var file = '/scripts/' + name + '.script';
      FS.writeFile(file, text);
      var args = Module['arguments'];
      args.push('--script', file, '--data-dir', '/script-data');
      args.push.apply(args, hrScriptArgs(text.split('\n')[0]));
      removeRunDependency('hr-script');
    }).catch(function (e) {
      console.error('script: cannot load ' + name + ': ' + e.message);
      console.log('script done 2');
    });
  });
})();

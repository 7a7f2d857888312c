// Runs before the game's main() in the page. Saved progress lives in the browser's IndexedDB:
// the save folder is read in from it before the game opens its store, and written back after
// every save (src/platform/services/file_persistence_web.cpp).
// A page that embeds the game (a developer's, a test's) may add options of its own, such as
// `--set ad_server=URL`, in window.cwExtraArguments before the game's script runs.
Module['arguments'] = ['--save-dir', '/save'].concat(
    (typeof window !== 'undefined' && window['cwExtraArguments']) || []);
// ?level=N opens level N's play straight away, as the desktop's --level N --scene GamePlay does
// (for trying or measuring one level). Anything but a plain level number is left out, with a
// note on the console.
(function () {
  var level = new URLSearchParams(location.search).get('level');
  if (level === null) return;
  if (/^[1-9][0-9]{0,5}$/.test(level)) Module['arguments'].push('--level', level, '--scene', 'GamePlay');
  else console.warn('cranework: ignoring ?level=' + JSON.stringify(level) + ': not a level number');
})();
Module['preRun'] = (Module['preRun'] || []).concat([function () {
  FS.mkdir('/save');
  FS.mount(IDBFS, {}, '/save');
  addRunDependency('saved-progress');
  FS.syncfs(true, function (err) {
    if (err) console.error('cranework: saved progress could not be read: ' + err);
    removeRunDependency('saved-progress');
  });
}]);
// Best runs as files: cwSaveReplay(level) downloads the run kept for a level, cwOpenReplay()
// asks for a saved one and watches it in place of the game (src/app/replay_files_web.cpp). A
// recording of another version, or a damaged one, is refused with one line in the game's log.
if (typeof window !== 'undefined') {
  window['cwSaveReplay'] = function (level) {
    var game = Module['cwGame'];
    var text = game && Module.ccall('cwKeptRunText', 'string', ['number', 'number'], [game, level]);
    if (!text) {
      console.warn('cranework: no best run of level ' + level + ' is kept');
      return false;
    }
    var link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([text], {type: 'application/json'}));
    link.download = 'cranework-level-' + level + '.replay';
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(link.href); }, 0);
    return true;
  };
  window['cwOpenReplay'] = function () {
    var input = document.createElement('input');
    input.type = 'file';
    input.accept = '.replay,application/json';
    input.onchange = function () {
      var file = input.files && input.files[0];
      if (!file) return;
      file.text().then(function (text) {
        var game = Module['cwGame'];
        if (game) Module.ccall('cwWatchRecording', null, ['number', 'string', 'string'], [game, text, file.name]);
      });
    };
    input.click();
  };
}

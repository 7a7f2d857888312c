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
// The data beyond the first scene's (web/pack_data.py) arrives in the background: the menus'
// package (music, backdrop models, pictures) as soon as the game runs, while its first scene
// waits out its hand-over, and the play package (the play scene's models, textures and sounds)
// once the first screen is up. The game waits for a package before a scene that needs it opens
// (platform/services/data_packages_web.cpp asks Module.cwDataReady); play needs the menus'
// package too, as levels use the backdrop's models. A page opened on a level (?level=N) needs
// both before the game starts. A failed fetch is tried again, with a note on the page, until
// it arrives.
(function () {
  var kAfterFirstSceneMs = 1000;
  var kLongestWaitMs = 10000;  // a game that stays on its first scene gets its files all the same
  var arrived = {};
  Module['cwDataReady'] = function (name) {
    return name === 'play' ? !!(arrived['play'] && arrived['menus']) : !!arrived[name];
  };

  function fetchBytes(url, kind) {
    return fetch(url).then(function (response) {
      if (!response.ok) throw new Error(url + ': HTTP ' + response.status);
      return kind === 'json' ? response.json() : response.arrayBuffer();
    });
  }

  // Writes the files NAME.json lists out of NAME.data; refuses an index that does not fit it.
  function unpack(name, index, buffer) {
    var bytes = new Uint8Array(buffer);
    var files = index && index.files;
    if (!Array.isArray(files)) throw new Error(name + '.json: no list of files');
    files.forEach(function (f) {
      var ok = f && typeof f.path === 'string' && /^\/data\/[^\0]+$/.test(f.path) &&
          f.path.indexOf('/../') < 0 && Number.isInteger(f.start) && Number.isInteger(f.end) &&
          0 <= f.start && f.start <= f.end && f.end <= bytes.length;
      if (!ok) throw new Error(name + '.json: a file outside ' + name + '.data: ' + JSON.stringify(f));
    });
    files.forEach(function (f) {
      var folder = f.path.substring(0, f.path.lastIndexOf('/'));
      FS.createPath('/', folder.substring(1), true, true);
      FS.writeFile(f.path, bytes.subarray(f.start, f.end));
    });
  }

  // After the first visit the game comes from the service worker's cache (web/sw.js): offline
  // too. It is asked for only once the page has everything, so that its copying (checks against
  // the browser's HTTP cache) does not slow the first screen.
  function keepForOffline() {
    if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
    navigator.serviceWorker.register('sw.js').catch(function (err) {
      console.warn('cranework: no offline play: ' + err);
    });
  }

  var fetches = {};  // package name -> the fetch in flight or done: [index, buffer]
  function fetchPackage(name) {
    if (!fetches[name])
      fetches[name] = Promise.all([fetchBytes(name + '.json', 'json'), fetchBytes(name + '.data')]);
    return fetches[name];
  }

  function load(name, done) {
    fetchPackage(name).then(function (parts) {
      unpack(name, parts[0], parts[1]);
      arrived[name] = true;
      if (Module['cwNotice']) Module['cwNotice']('');
      if (arrived['menus'] && arrived['play']) keepForOffline();
      if (done) done();
    }).catch(function (err) {
      delete fetches[name];
      console.error('cranework: the game\'s files could not be loaded: ' + err);
      if (Module['cwNotice']) Module['cwNotice']('Some of the game\'s files could not be loaded; trying again…');
      setTimeout(function () { load(name, done); }, 3000);
    });
  }

  var openOnLevel = Module['arguments'].indexOf('--level') >= 0;
  if (openOnLevel) {
    ['menus', 'play'].forEach(function (name) {
      fetchPackage(name);
      Module['preRun'].push(function () {
        addRunDependency('data-' + name);
        load(name, function () { removeRunDependency('data-' + name); });
      });
    });
    return;
  }
  Module['postRun'] = (Module['postRun'] || []).concat([function () {
    load('menus', null);
    // The play package a moment after the game has left its first scene (the consent screen or
    // the menu is up), so that it shares neither the line nor the processor with that screen.
    var first = null;
    var began = performance.now();
    var left = 0;
    (function watch() {
      var game = Module['cwGame'];
      var scene = game ? UTF8ToString(Module['_cwSceneName'](game)) : null;
      if (first === null) first = scene;
      if (!left && scene !== first) left = performance.now();
      var now = performance.now();
      if ((left && now - left >= kAfterFirstSceneMs) || now - began >= kLongestWaitMs) load('play', null);
      else requestAnimationFrame(watch);
    })();
  }]);
})();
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

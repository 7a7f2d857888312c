// Runs before the game's main() in the page. Saved progress lives in the browser's IndexedDB:
// the save folder is read in from it before the game opens its store, and written back after
// every save (src/platform/services/file_persistence_web.cpp).
Module['arguments'] = ['--save-dir', '/save'];
Module['preRun'] = (Module['preRun'] || []).concat([function () {
  FS.mkdir('/save');
  FS.mount(IDBFS, {}, '/save');
  addRunDependency('saved-progress');
  FS.syncfs(true, function (err) {
    if (err) console.error('cranework: saved progress could not be read: ' + err);
    removeRunDependency('saved-progress');
  });
}]);

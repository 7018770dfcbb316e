// The game's side of the page, run inside the program before it starts: a script's frames
// shown as it plays, and the saves folder on IndexedDB. The page (app/web/page/index.html) sets
// Module.smSaves (the folder, or nothing for a run without saves), Module.smSay (messages on the
// page), Module.smShowFrames and the program's arguments.

// A script played in the page (Module.smShowFrames, index.html?script=NAME) shows its frames:
// the game's pause after each frame (emscripten_sleep, platform/client/web/RunLoop.cpp) suspends
// the program and gives the browser its turn, through the browser's promise integration for
// WebAssembly, and main returns a promise of the exit code. Where the browser has no such
// integration, the page plays the script in one go.
if (Module.smShowFrames && typeof WebAssembly.Suspending !== 'function') Module.smShowFrames = false;
if (Module.smShowFrames) {
  Module.instantiateWasm = function (imports, receive) {
    imports.env.emscripten_sleep = new WebAssembly.Suspending(function (ms) {
      return new Promise(function (resolve) { setTimeout(resolve, ms); });
    });
    fetch(wasmBinaryFile, {credentials: 'same-origin'}).then(function (response) {
      if (!response.ok) throw new Error('the game\'s ' + wasmBinaryFile + ' is missing');
      return response.arrayBuffer();
    }).then(function (bytes) {
      return WebAssembly.instantiate(bytes, imports);
    }).then(function (result) {
      var exports = Object.assign({}, result.instance.exports);
      exports.main = WebAssembly.promising(result.instance.exports.main);
      receive({exports: exports}, result.module);
    }).catch(function (e) {
      abort(e);
    });
    return {};
  };
}

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var dir = Module.smSaves;
  if (!dir) return;
  FS.mkdirTree(dir);
  var durable = true;
  try {
    FS.mount(IDBFS, {}, dir);
  } catch (e) {
    durable = false;
  }
  // One copy to IndexedDB at a time; a copy asked for meanwhile runs right after it.
  var copying = false, again = false, failed = false;
  Module.smSyncSaves = function () {
    if (!durable) return;
    if (copying) {
      again = true;
      return;
    }
    copying = true;
    Module.smSyncing = true;
    FS.syncfs(false, function (err) {
      copying = false;
      if (err && !failed) {
        failed = true;
        var full = String(err && (err.name || err.message || err)).indexOf('Quota') >= 0;
        Module.smSay(full
          ? 'The browser\'s storage for this page is full: the latest progress is not kept. ' +
            'Free some space (site settings) and reload.'
          : 'The browser refused to store the saves (' + (err.message || err) + '): ' +
            'the latest progress is not kept.', 'warn');
      } else if (!err) {
        failed = false;
      }
      if (again) {
        again = false;
        Module.smSyncSaves();
      } else {
        Module.smSyncing = false;
        if (Module.smSynced) Module.smSynced();
      }
    });
  };
  if (!durable) return;
  addRunDependency('saves');
  FS.syncfs(true, function (err) {
    if (err) {
      durable = false;
      Module.smSay('Saves cannot be kept in this browser (storage denied: ' +
        (err.message || err) + '; private browsing?). The game plays, but nothing is kept ' +
        'after this page closes.', 'warn');
    }
    removeRunDependency('saves');
  });
});

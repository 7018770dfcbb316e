// The game's side of the page, run inside the program before it starts: the saves folder on
// IndexedDB. The page (app/web/page/index.html) sets Module.smSaves (the folder, or nothing for
// a run without saves), Module.smSay (messages on the page) and the program's arguments.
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

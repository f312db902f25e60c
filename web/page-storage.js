// The page's data directory (/data: the progress file, the preferences, the log) lives in the
// browser's IndexedDB. Before the game starts, the copy kept there is read into the in-memory file
// system; after every save the game asks for the copy to be written back (Module.timberStorage.sync),
// so a reload, or a browser that discarded the page while hidden, continues the game.
//
// Where IndexedDB cannot be used (some private windows, storage turned off) the game still runs;
// its progress lasts as long as the page.
Module.timberStorage = (function () {
  const folder = '/data'; // the page's --data-dir (index.html)
  const state = { folder, ready: false, available: true, syncs: 0, failures: 0, lastError: null };
  let running = false;
  let again = false;

  // One copy at a time: a save made while a copy runs is taken by one more copy after it.
  function sync() {
    if (!state.ready || !state.available) return;
    if (running) {
      again = true;
      return;
    }
    running = true;
    FS.syncfs(false, (error) => {
      running = false;
      if (error) {
        state.failures++;
        state.lastError = String(error);
        console.error('Timber Isles: the progress could not be stored in the browser: ' + error);
      } else {
        state.syncs++;
      }
      if (again) {
        again = false;
        sync();
      }
    });
  }

  // A copy runs or waits to run: what was saved is not yet in the browser's storage.
  function busy() {
    return running || again;
  }

  Module.preRun = [].concat(Module.preRun || [], function () {
    FS.mkdir(folder);
    FS.mount(IDBFS, {}, folder);
    addRunDependency('timber-storage');
    FS.syncfs(true, (error) => {
      if (error) {
        state.available = false;
        state.lastError = String(error);
        console.warn('Timber Isles: the browser storage cannot be read; progress will not outlast the page (' +
                     error + ')');
      }
      state.ready = true;
      removeRunDependency('timber-storage');
    });
  });

  return Object.assign(state, { sync, busy });
})();

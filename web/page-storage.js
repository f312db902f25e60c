// The page's data directory (/data: the progress file, the preferences, the log) lives in the
// browser's IndexedDB. Before the game starts, the copy kept there is read into the in-memory file
// system; after every save the game asks for the copy to be written back (Module.timberStorage.sync),
// so a reload, or a browser that discarded the page while hidden, continues the game.
//
// IndexedDB answers only in later turns of the event loop, and a page being reloaded or closed
// gets none once its handlers have returned: the browser drops the copy the game asked for as it
// went. So every copy also goes, at once and whole, into a small journal in localStorage, which
// is written before sync() returns; the journal is dropped again once IndexedDB holds what it
// holds, and a page that finds one at start puts it back over what IndexedDB gave.
//
// Where IndexedDB cannot be used (some private windows) the journal alone carries the progress
// from one page to the next; where neither can (storage turned off), the game still runs and its
// progress lasts as long as the page.
// (Emscripten's optimiser of this release breaks on array destructuring: none is used here.)
Module.timberStorage = (function () {
  const folder = '/data'; // the page's --data-dir (index.html)
  const journalKey = 'timber-isles:data-journal';
  // The journal keeps the files a game cannot do without (the progress file and its backup, the
  // preferences); a log grown larger is left to IndexedDB alone.
  const journalFileBytes = 256 * 1024;
  const state = { folder, ready: false, available: true, syncs: 0, failures: 0, lastError: null };
  // The modification time (ms) of every file and folder as IndexedDB holds it.
  let stored = {};
  let pending = 0;
  let journalWrites = 0;
  // Called once the next save is stored where a reload finds it.
  let afterNextSave = [];

  function saved() {
    const callbacks = afterNextSave;
    afterNextSave = [];
    for (const callback of callbacks) callback();
  }

  function localTimes() {
    const times = {};
    IDBFS.getLocalSet(FS.lookupPath(folder).node.mount, (error, set) => {
      if (error) throw error;
      for (const path in set.entries) times[path] = set.entries[path].timestamp.getTime();
    });
    return times;
  }

  function localEntry(path) {
    let entry;
    IDBFS.loadLocalEntry(path, (error, loaded) => {
      if (error) throw error;
      entry = loaded;
    });
    return entry;
  }

  function toBase64(contents) {
    // Files written from the game's memory hold signed bytes.
    const bytes = new Uint8Array(contents.buffer, contents.byteOffset, contents.length);
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(text);
  }

  function fromBase64(text) {
    const binary = atob(text);
    const bytes = new Uint8Array(binary.length);
    for (let i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i);
    return bytes;
  }

  function failed(error) {
    state.failures++;
    state.lastError = String(error);
    console.error('Timber Isles: the progress could not be stored in the browser: ' + error);
  }

  // What changed since IndexedDB was last brought up to date, entries and removals, into the
  // journal; false when it would not fit there (IndexedDB still takes it).
  function writeJournal(entries, removed) {
    const journal = { entries: {}, removed };
    for (const { path, entry } of entries) {
      const file = entry.contents !== undefined;
      if (file && entry.contents.length > journalFileBytes) continue;
      journal.entries[path] = { time: entry.timestamp.getTime(), mode: entry.mode, data: file ? toBase64(entry.contents) : null };
    }
    try {
      localStorage.setItem(journalKey, JSON.stringify(journal));
      return true;
    } catch (error) {
      // An older journal must not outlive a copy it does not hold, to be put back over it later.
      localStorage.removeItem(journalKey);
      return false;
    }
  }

  function sync() {
    if (!state.ready) return;
    try {
      const now = localTimes();
      const changed = Object.keys(now).filter((path) => stored[path] !== now[path]);
      const removed = Object.keys(stored).filter((path) => !(path in now));
      if (changed.length === 0 && removed.length === 0) return;
      const entries = changed.map((path) => ({ path, entry: localEntry(path) }));
      const journaled = writeJournal(entries, removed) ? ++journalWrites : 0;
      if (!state.available) {
        if (journaled) saved();
        return; // the journal is all the page has
      }

      const transaction = IDBFS.dbs[folder].transaction([IDBFS.DB_STORE_NAME], 'readwrite');
      const store = transaction.objectStore(IDBFS.DB_STORE_NAME);
      const ignore = () => {}; // the transaction reports for all of its requests
      for (const change of entries) IDBFS.storeRemoteEntry(store, change.path, change.entry, ignore);
      for (const path of removed) IDBFS.removeRemoteEntry(store, path, ignore);
      pending++;
      // Transactions on one store complete in the order they were opened.
      transaction.oncomplete = () => {
        pending--;
        stored = now;
        state.syncs++;
        if (journaled === journalWrites) localStorage.removeItem(journalKey);
        saved();
      };
      transaction.onerror = transaction.onabort = (event) => {
        pending--;
        failed(event.target.error || 'the transaction was aborted');
        event.preventDefault();
      };
    } catch (error) {
      failed(error);
    }
  }

  // A copy to IndexedDB is under way.
  function busy() {
    return pending > 0;
  }

  // Puts back what the journal holds: the copy the last page asked for and did not live to see.
  function replayJournal() {
    let journal = null;
    try {
      journal = JSON.parse(localStorage.getItem(journalKey) || 'null');
    } catch (error) {
      console.warn('Timber Isles: an unreadable journal of the progress was left alone: ' + error);
    }
    if (!journal) return;
    for (const path of Object.keys(journal.entries).sort()) {
      const entry = journal.entries[path];
      const restored = { timestamp: new Date(entry.time), mode: entry.mode };
      if (entry.data !== null) restored.contents = fromBase64(entry.data);
      IDBFS.storeLocalEntry(path, restored, (error) => {
        if (error) console.warn('Timber Isles: ' + path + ' could not be restored from the journal: ' + error);
      });
    }
    for (const path of journal.removed) {
      if (FS.analyzePath(path).exists) IDBFS.removeLocalEntry(path, () => {});
    }
    state.replayedJournal = true;
  }

  Module.preRun = [].concat(Module.preRun || [], function () {
    FS.mkdir(folder);
    FS.mount(IDBFS, {}, folder);
    addRunDependency('timber-storage');
    FS.syncfs(true, (error) => {
      if (error) {
        state.available = false;
        state.lastError = String(error);
        console.warn('Timber Isles: IndexedDB cannot be used (' + error + '); the progress is kept in localStorage alone');
      } else {
        stored = localTimes();
      }
      replayJournal();
      state.ready = true;
      removeRunDependency('timber-storage');
    });
  });

  function afterSave(callback) {
    afterNextSave.push(callback);
  }

  return Object.assign(state, { sync, busy, afterSave });
})();

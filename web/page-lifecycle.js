// A browser hides a page when the player switches apps or tabs, locks the phone or leaves, and
// may discard a hidden page without a word: the game is told at once, so it saves and stops its
// frames (the save is copied to the browser's storage, see page-storage.js), and told again when
// the page is back. Before the game runs, the calls find nothing to tell and do nothing.
(function () {
  function tell(name) {
    const call = Module['_' + name];
    if (typeof call === 'function' && runtimeInitialized) call();
  }
  document.addEventListener('visibilitychange', () => {
    tell(document.visibilityState === 'hidden' ? 'timber_page_hidden' : 'timber_page_shown');
  });
  // Leaving (a reload, a link, closing the tab) and the back-forward cache.
  window.addEventListener('pagehide', () => tell('timber_page_hidden'));
  window.addEventListener('pageshow', (event) => {
    if (event.persisted) tell('timber_page_shown');
  });
})();

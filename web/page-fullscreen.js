// Fullscreen in a browser: a page may ask for it only while it handles a player's gesture (a tap's
// end, a click, a key), and the game hears of a tap a frame later. So the page asks within the
// tap itself: when the tap lands on the settings' fullscreen toggle, and, while the game wants
// fullscreen (it was left on last time), at the first tap. The game is told what the browser did
// (timber_page_fullscreen_changed), also when the player leaves with the browser's own means.
// Where the browser refuses (an iPhone, a portal's frame that does not allow it) the game stays
// in the page.
Module.timberFullscreen = (function () {
  let wanted = false;
  // Asked, and the browser has not answered yet: asking again would be refused.
  let asking = false;
  const page = document.documentElement;

  function active() {
    return !!(document.fullscreenElement || document.webkitFullscreenElement);
  }

  function tell(fullscreen) {
    const call = Module._timber_page_fullscreen_changed;
    if (typeof call === 'function' && runtimeInitialized) call(fullscreen ? 1 : 0);
  }

  function enter() {
    const request = page.requestFullscreen || page.webkitRequestFullscreen;
    if (!request || active() || asking) return;
    asking = true;
    try {
      const asked = request.call(page, { navigationUI: 'hide' });
      if (asked && asked.catch) asked.catch(() => {});
    } catch (error) {
      asking = false; // refused at once
    }
  }

  function set(fullscreen) {
    wanted = fullscreen;
    if (fullscreen) {
      enter(); // honoured when the game asks during a gesture's activation, else at the next tap
    } else if (active()) {
      const exit = document.exitFullscreen || document.webkitExitFullscreen;
      const left = exit.call(document);
      if (left && left.catch) left.catch(() => {});
    }
  }

  function onTheToggle(event) {
    const at = Module._timber_page_button_at;
    if (typeof at !== 'function' || !runtimeInitialized || event.clientX === undefined) return false;
    const rect = Module.canvas.getBoundingClientRect();
    return UTF8ToString(at(event.clientX - rect.left, event.clientY - rect.top)) === 'Fullscreen';
  }

  function gesture(event) {
    if (!active() && (wanted || onTheToggle(event))) enter();
  }

  document.addEventListener('pointerup', gesture, true);
  document.addEventListener('keydown', (event) => { if (wanted) gesture(event); }, true);
  for (const type of ['fullscreenchange', 'webkitfullscreenchange']) {
    document.addEventListener(type, () => {
      asking = false;
      if (!active()) wanted = false; // left, by the game or by the browser's own means
      tell(active());
    });
  }
  for (const type of ['fullscreenerror', 'webkitfullscreenerror']) {
    document.addEventListener(type, () => {
      asking = false;
      wanted = false;
      tell(active());
    });
  }
  return { set, active };
})();

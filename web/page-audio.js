// Browsers start a page's sound only after the player has touched, clicked or typed: SDL's Web
// Audio context begins suspended. SDL resumes it on the first touchstart, which mobile browsers do
// not count as such a gesture (they count the end of the touch); so the page asks again on every
// gesture they do count, for as long as the sound does not run. A hidden page falls silent and
// sounds again when shown, if it sounded before.
(function () {
  const gestures = ['touchend', 'pointerup', 'mousedown', 'keydown', 'click'];
  let soundedBeforeHiding = false;

  function context() {
    return Module.SDL2 && Module.SDL2.audioContext;
  }

  function start() {
    const audio = context();
    if (audio && audio.state === 'suspended' && document.visibilityState !== 'hidden') {
      audio.resume().catch(() => {});
    }
  }

  for (const type of gestures) document.addEventListener(type, start, true);

  document.addEventListener('visibilitychange', () => {
    const audio = context();
    if (!audio) return;
    if (document.visibilityState === 'hidden') {
      soundedBeforeHiding = audio.state === 'running';
      if (soundedBeforeHiding) audio.suspend();
    } else if (soundedBeforeHiding) {
      audio.resume().catch(() => {});
    }
  });
})();

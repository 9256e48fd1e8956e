// The page as a phone's game screen: full screen and landscape on the first tap where the browser
// allows it, web addresses opened in a new tab only once the touch that asked for them ends, and
// the sound started by the first touch and stopped while the page is hidden.
var hrPointersDown = new Set();  // pointerId of every finger or button held on the page
var hrPendingAddress = null;

function HR_OpenURL(address) {
  // A window opened during a press is blocked or steals the touch's release: wait for the release.
  if (hrPointersDown.size > 0) { hrPendingAddress = address; return; }
  window.open(address, '_blank', 'noopener');
}

function hrEnterFullScreen() {
  var el = document.documentElement;
  var request = el.requestFullscreen || el.webkitRequestFullscreen;
  if (!request || document.fullscreenElement || document.webkitFullscreenElement) return;
  var done = request.call(el, {navigationUI: 'hide'});
  var lock = function () {
    if (screen.orientation && screen.orientation.lock)
      screen.orientation.lock('landscape').catch(function () { /* desktop: not lockable */ });
  };
  if (done && done.then) done.then(lock, function () { /* refused: play in the page */ });
  else lock();
}

// SDL's audio context (SDL makes it when the game opens its sound device), or null before that.
function hrAudioContext() {
  var sdl = typeof Module != 'undefined' && Module['SDL2'];
  return sdl && sdl.audioContext ? sdl.audioContext : null;
}

// Runs the sound while the page is seen, once a touch has allowed it. Browsers let a context
// start only inside a gesture that activates the page: a finger's release (touchend, pointerup)
// a mouse button or a key, not touchstart, on which emscripten's own resume waits. A hidden page suspends it:
// the audio thread stops, which spares a phone's battery.
var hrSoundAllowed = false;
function hrFollowPage(gesture) {
  if (gesture) hrSoundAllowed = true;
  var ctx = hrAudioContext();
  if (!ctx || ctx.state == 'closed') return;
  if (document.hidden) {
    if (ctx.state == 'running') ctx.suspend();
  } else if (hrSoundAllowed && ctx.state != 'running') {
    ctx.resume().catch(function () { /* not allowed yet: the next gesture tries again */ });
  }
}

if (typeof window != 'undefined') {
  ['mousedown', 'pointerup', 'touchend', 'keydown'].forEach(function (type) {
    window.addEventListener(type, function () { hrFollowPage(true); }, true);
  });
  document.addEventListener('visibilitychange', function () { hrFollowPage(false); });
  window.addEventListener('pointerdown', function (e) { hrPointersDown.add(e.pointerId); }, true);
  var hrRelease = function (e) {
    hrPointersDown.delete(e.pointerId);
    hrEnterFullScreen();
    if (hrPointersDown.size == 0 && hrPendingAddress) {
      var address = hrPendingAddress;
      hrPendingAddress = null;
      window.open(address, '_blank', 'noopener');
    }
  };
  window.addEventListener('pointerup', hrRelease, true);
  window.addEventListener('pointercancel', function (e) { hrPointersDown.delete(e.pointerId); }, true);
}

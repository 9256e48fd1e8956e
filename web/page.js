// The page as a phone's game screen: full screen and landscape on the first tap where the browser
// allows it, and web addresses opened in a new tab only once the touch that asked for them ends.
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

if (typeof window != 'undefined') {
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

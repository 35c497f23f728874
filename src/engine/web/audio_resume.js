// SDL's sound asks this to start the browser's audio context once the player lets it: browsers
// hold sound back until the page's first touch, click or key. It stands in for emscripten's
// version, which tries once, at the first touchstart; but a touchstart is not yet a gesture that
// lets sound go (the end of the touch is), so on a phone the sound never started. This one tries
// at every key, mouse press and touch end while the context is held. A hidden page's sound is
// suspended, and resumed when the page is shown again, if it ran before.
mergeInto(LibraryManager.library, {
    $autoResumeAudioContext__deps: [],
    $autoResumeAudioContext: function(context) {
        var resume = function() {
            if (context.state === 'suspended') {
                context.resume();
            }
        };
        ['keydown', 'mousedown', 'touchend'].forEach(function(event) {
            document.addEventListener(event, resume, true);
        });
        var ranWhenHidden = false;
        document.addEventListener('visibilitychange', function() {
            if (document.hidden) {
                ranWhenHidden = context.state === 'running';
                if (ranWhenHidden) {
                    context.suspend();
                }
            } else if (ranWhenHidden) {
                context.resume();
            }
        });
    },
});

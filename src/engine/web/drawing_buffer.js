// The page's canvas keeps its drawing buffer from one frame to the next, so the host draws only
// what changed straight into it (SdlHostOptions::windowKeepsPixels). Otherwise WebGL hands the
// buffer over and starts each frame from a cleared one, and the host must copy a whole frame's
// image into it every frame; where the browser composites in software it then reads that whole
// buffer back.
mergeInto(LibraryManager.library, {
    $EGL__postset: 'EGL.contextAttributes.preserveDrawingBuffer = true;',
});

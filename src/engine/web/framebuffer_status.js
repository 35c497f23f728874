// SDL's renderer asks whether its framebuffer is complete each time it starts drawing into a
// texture, in most frames twice. In a browser that question is a round trip to the GPU process,
// which answers only once everything drawn before it is done: the page's frame waits for it, and
// on a busy phone the frame is late. A framebuffer whose one attachment is a texture's image is
// complete or not by that image alone, so it is asked once for each texture drawn into. SDL
// defines a texture it draws into once, when it makes it (a new size is a new texture); a deleted
// texture is asked about again, and any other framebuffer is asked every time.
(function() {
    var functions = {
        glFramebufferTexture2D: function(target, attachment, textarget, texture, level) {
            GLctx.framebufferTexture2D(target, attachment, textarget, GL.textures[texture], level);
            framebufferAttachments.attach(target, attachment,
                                          texture ? [GL.textures[texture], textarget, level] : null);
        },
        glFramebufferRenderbuffer: function(target, attachment, renderbuffertarget,
                                            renderbuffer) {
            GLctx.framebufferRenderbuffer(target, attachment, renderbuffertarget,
                                          GL.renderbuffers[renderbuffer]);
            framebufferAttachments.attach(target, attachment,
                                          renderbuffer ? [GL.renderbuffers[renderbuffer]] : null);
        },
        glCheckFramebufferStatus: function(target) {
            var known = framebufferAttachments;
            var framebuffer = known.bound(target);
            var texture = known.onlyTexture(framebuffer);
            var complete = texture && known.complete.get(framebuffer);
            if (complete && complete.has(texture)) {
                return 0x8CD5; /* FRAMEBUFFER_COMPLETE */
            }
            var status = GLctx.checkFramebufferStatus(target);
            if (texture && status == 0x8CD5) {
                if (!complete) {
                    complete = new WeakSet();
                    known.complete.set(framebuffer, complete);
                }
                complete.add(texture);
            }
            return status;
        },
    };
    var signatures = {
        glFramebufferTexture2D: 'viiiii',
        glFramebufferRenderbuffer: 'viiii',
        glCheckFramebufferStatus: 'ii',
    };
    var library = {
        $framebufferAttachments: {
            // A framebuffer's attachments by attachment point: [texture, its target, level] or
            // [renderbuffer].
            of: null,
            // A framebuffer's textures found complete as its one attachment.
            complete: null,
            // The framebuffer `target` names now (drawing and reading share FRAMEBUFFER's
            // binding), from WebGL's own record, which the GPU process is not asked for.
            bound: function(target) {
                var reading = target == 0x8CA8; /* READ_FRAMEBUFFER */
                return GLctx.getParameter(reading ? 0x8CAA : 0x8CA6);
            },
            attach: function(target, attachment, image) {
                var framebuffer = this.bound(target);
                if (!framebuffer) {
                    return;
                }
                var attached = this.of.get(framebuffer) || {};
                if (image) {
                    attached[attachment] = image;
                } else {
                    delete attached[attachment];
                }
                this.of.set(framebuffer, attached);
            },
            // The live texture whose level 0 is the framebuffer's one attachment, as its first
            // colour, or null.
            onlyTexture: function(framebuffer) {
                var attached = framebuffer && this.of.get(framebuffer);
                var points = attached ? Object.keys(attached) : [];
                if (points.length != 1 || points[0] != 0x8CE0 /* COLOR_ATTACHMENT0 */) {
                    return null;
                }
                var image = attached[points[0]];
                var live = image[0] instanceof WebGLTexture && image[0].name !== 0;
                return live && image[1] == 0x0DE1 /* TEXTURE_2D */ && image[2] == 0 ? image[0]
                                                                                     : null;
            },
        },
        // Made when the page starts: the library's own values are written out as plain data.
        $framebufferAttachments__postset:
            'framebufferAttachments.of = new WeakMap();' +
            'framebufferAttachments.complete = new WeakMap();',
    };
    // Each function is written out on its own, by its text: it sees only the page's names.
    // Emscripten gives every GL function a second name, which SDL's renderer looks them up by.
    Object.keys(functions).forEach(function(name) {
        ['', 'emscripten_'].forEach(function(prefix) {
            library[prefix + name] = functions[name];
            library[prefix + name + '__deps'] = ['$framebufferAttachments'];
            library[prefix + name + '__sig'] = signatures[name];
        });
    });
    mergeInto(LibraryManager.library, library);
})();

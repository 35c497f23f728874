#include "engine/storage_write_listener.h"

#include <utility>

#include "platform/engine.h"

namespace platform::Storage {

namespace {
struct WriteListenerState {
    WriteListener listener;
};
}  // namespace

void SetWriteListener(WriteListener listener) {
    Engine::Current().Local<WriteListenerState>().listener = std::move(listener);
}

void NotifyWritten(const std::filesystem::path& file) {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) {
        return;
    }
    // A copy, so a listener that replaces itself does not destroy the function it runs in.
    const WriteListener listener = engine->Local<WriteListenerState>().listener;
    if (listener) {
        listener(file);
    }
}

}  // namespace platform::Storage

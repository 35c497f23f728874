// Preloaded into the game by tools/bench-frame.sh: counts the frames it shows. SIGUSR1 writes the
// count so far to standard error as "presents N".
#include <SDL.h>
#include <dlfcn.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>

namespace {
std::atomic<std::uint64_t> presents{0};

void WriteCount(int) {
    char text[32] = "presents ";
    char digits[21];
    int length = 0;
    std::uint64_t left = presents.load();
    do {
        digits[length++] = static_cast<char>('0' + left % 10);
        left /= 10;
    } while (left);
    int at = 9;
    while (length) {
        text[at++] = digits[--length];
    }
    text[at++] = '\n';
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, text, static_cast<size_t>(at));
}

using Present = void (*)(SDL_Renderer*);

Present RealPresent() {
    static const auto real = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
    return real;
}

[[gnu::constructor]] void InstallHandler() {
    signal(SIGUSR1, WriteCount);
}
}  // namespace

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
    ++presents;
    RealPresent()(renderer);
}

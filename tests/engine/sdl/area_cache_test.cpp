// A kept drawing comes back pixel for pixel, and the cache holds no more than its bound,
// forgetting the drawing used longest ago first.
#include "engine/sdl/area_cache.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

namespace {

class AreaCacheTest : public ::testing::Test {
  protected:
    AreaCacheTest() {
        target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(target);
        image =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 64, 64);
        SDL_SetTextureBlendMode(image, SDL_BLENDMODE_NONE);
        SDL_SetRenderTarget(renderer, image);
        cache = std::make_unique<platform::sdl::AreaCache>(renderer);
    }
    ~AreaCacheTest() override {
        cache.reset();
        SDL_DestroyTexture(image);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(target);
    }

    // Fills the whole image with `colour`, then `area` with a see-through `colour` blended.
    void Paint(SDL_Color colour, const SDL_Rect& area) {
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, 10, 20, 30, 255);
        SDL_RenderClear(renderer);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer, colour.r, colour.g, colour.b, colour.a);
        SDL_RenderFillRect(renderer, &area);
    }
    Uint32 At(int x, int y) {
        SDL_Rect pixel{x, y, 1, 1};
        Uint32 value = 0;
        SDL_RenderReadPixels(renderer, &pixel, SDL_PIXELFORMAT_ARGB8888, &value, 4);
        return value;
    }

    SDL_Surface* target = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* image = nullptr;
    std::unique_ptr<platform::sdl::AreaCache> cache;
};

TEST_F(AreaCacheTest, KeepsDrawingsExactlyWithinItsBound) {
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    const SDL_Rect area{4, 6, 8, 8};
    // Three drawings of 8 x 8 pixels and a one-byte key.
    cache->Reset(3 * (8 * 8 * 4 + 1));
    const struct {
        const char* key;
        SDL_Color colour;
    } drawings[] = {{"a", {200, 0, 0, 128}}, {"b", {0, 200, 0, 77}}, {"c", {0, 0, 200, 255}}};
    Uint32 drawn[3];
    for (int i = 0; i < 3; ++i) {
        Paint(drawings[i].colour, area);
        drawn[i] = At(5, 7);
        cache->Keep(drawings[i].key, area);
    }
    EXPECT_EQ(cache->Bytes(), 3u * (8 * 8 * 4 + 1));

    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(drawings[i].key);
        Paint({0, 0, 0, 0}, area);
        ASSERT_TRUE(cache->Draw(drawings[i].key, area));
        EXPECT_EQ(At(5, 7), drawn[i]);
        EXPECT_EQ(At(area.x + 7, area.y + 7), drawn[i]);
        EXPECT_EQ(At(area.x + 8, area.y + 8), At(0, 0)) << "nothing drawn outside";
    }
    EXPECT_FALSE(cache->Draw("d", area));

    // "a" was used longest ago once "b" and "c" are used again.
    ASSERT_TRUE(cache->Draw("b", area));
    ASSERT_TRUE(cache->Draw("c", area));
    Paint({50, 60, 70, 255}, area);
    cache->Keep("d", area);
    EXPECT_EQ(cache->Bytes(), 3u * (8 * 8 * 4 + 1));
    EXPECT_FALSE(cache->Draw("a", area));
    EXPECT_TRUE(cache->Draw("b", area));
    EXPECT_TRUE(cache->Draw("d", area));

    // An area larger than the bound is not kept, and what is kept stays.
    cache->Keep("whole", {0, 0, 64, 64});
    EXPECT_FALSE(cache->Draw("whole", area));
    EXPECT_TRUE(cache->Draw("c", area));

    cache->Reset(3 * (8 * 8 * 4 + 1));
    EXPECT_EQ(cache->Bytes(), 0u);
    EXPECT_FALSE(cache->Draw("b", area));
}

}  // namespace

/*
 * Turns WAV bytes into audio clips and checks the result. A small helper assembles an 8-bit file
 * byte by byte, which pins down the conversion of rate, channels and samples and, cut short,
 * serves as a malformed file. The embedded sounds go through the same loader and are measured for
 * length, peak level and quiet ends.
 */
#include "engine/sdl/wav_clip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "content/embedded_files.h"
#include "platform/errors.h"

using platform::sdl::LoadWavClip;

namespace {

// A PCM WAV file of 8-bit samples, built by hand.
std::string Wav8(int rate, int channels, const std::vector<std::uint8_t>& samples) {
    std::string bytes;
    // WAV numbers are little-endian, so the lowest byte goes first: 22050 is 0x5622 and is written
    // as 22 56 00 00.
    const auto put = [&bytes](std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i) {
            bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
        }
    };
    const auto size = static_cast<std::uint32_t>(samples.size());
    bytes += "RIFF";
    // The RIFF size counts what follows this field: 4 bytes for "WAVE", 24 for the format chunk
    // and 8 for the data chunk's header, plus the samples.
    put(36 + size, 4);
    bytes += "WAVEfmt ";
    put(16, 4);
    put(1, 2);  // PCM
    put(static_cast<std::uint32_t>(channels), 2);
    put(static_cast<std::uint32_t>(rate), 4);
    // A sample is one byte, so bytes per second are rate × channels, and the bytes per frame
    // written next equal the channel count.
    put(static_cast<std::uint32_t>(rate * channels), 4);
    put(static_cast<std::uint32_t>(channels), 2);
    put(8, 2);
    bytes += "data";
    put(size, 4);
    bytes.append(samples.begin(), samples.end());
    return bytes;
}

TEST(WavClip, KeepsTheFilesRateChannelsAndSamplesAsFloats) {
    // Unsigned 8-bit: 128 is silence, 0 the lowest and 192 half way up.
    const auto clip = LoadWavClip("Hand-made", Wav8(22050, 2, {128, 0, 192, 64}));
    EXPECT_EQ(clip->Name(), "Hand-made");
    EXPECT_EQ(clip->SampleRate(), 22050);
    EXPECT_EQ(clip->Channels(), 2);
    ASSERT_EQ(clip->Samples().size(), 4u);
    // Each byte b becomes (b - 128) / 128, so 192 gives 64 / 128 = 0.5 and 64 gives -0.5.
    EXPECT_FLOAT_EQ(clip->Samples()[0], 0);
    EXPECT_FLOAT_EQ(clip->Samples()[1], -1);
    EXPECT_FLOAT_EQ(clip->Samples()[2], 0.5f);
    EXPECT_FLOAT_EQ(clip->Samples()[3], -0.5f);
    // Length counts frames, not samples: four samples on two channels make two frames.
    EXPECT_FLOAT_EQ(clip->Length(), 2.0f / 22050);
}

TEST(WavClip, BytesThatAreNoWavAreRefusedNamingTheSound) {
    std::string cut = Wav8(44100, 1, {128, 128});
    // Twenty bytes end right after the format chunk's size, so the header starts correctly but
    // holds no format fields.
    cut.resize(20);
    for (const std::string& bytes : {std::string("not a sound"), cut}) {
        try {
            LoadWavClip("Broken", bytes);
            // Without this a loader that accepted the bytes would let the test pass, since the
            // checks sit in the handler.
            ADD_FAILURE() << "accepted " << bytes.size() << " bytes";
        } catch (const platform::FormatError& error) {
            EXPECT_NE(std::string(error.what()).find("\"Broken\""), std::string::npos)
                << error.what();
        }
    }
}

TEST(WavClip, TheShippedSoundsAreShortAudibleMonoClipsThatDiffer) {
    std::vector<std::shared_ptr<platform::AudioClip>> clips;
    for (const char* path :
         {"audio/select.wav", "audio/deselect.wav", "audio/completed.wav", "audio/refused.wav"}) {
        SCOPED_TRACE(path);
        auto clip = LoadWavClip(path, content::EmbeddedFile(path));
        EXPECT_EQ(clip->SampleRate(), 44100);
        EXPECT_EQ(clip->Channels(), 1);
        EXPECT_GT(clip->Length(), 0.1f);
        EXPECT_LT(clip->Length(), 1.5f);
        float peak = 0;
        for (const float sample : clip->Samples()) {
            peak = std::max(peak, std::abs(sample));
        }
        EXPECT_GT(peak, 0.25f);
        EXPECT_LT(peak, 1.0f);
        // They start and end quietly, without a click.
        EXPECT_LT(std::abs(clip->Samples().front()), 0.01f);
        EXPECT_LT(std::abs(clip->Samples().back()), 0.01f);
        clips.push_back(std::move(clip));
    }
    // The indexes follow the order of the path list: 0 is select, 1 deselect and 2 completed.
    EXPECT_NE(clips[0]->Samples(), clips[1]->Samples());
    EXPECT_GT(clips[2]->Length(), clips[0]->Length());
}

}  // namespace

/*
 * Exercises sound playback at three levels: clip data, the AudioSource component and the two
 * backends behind it. The component tests install a NullAudioBackend as the current one and drive
 * a source, then read back what it recorded; sound time there moves through explicit Update calls,
 * so no real waiting is needed. The mixer tests run SDL's dummy driver and check voice identity
 * and the lifetime of the audio device. Clips are generated in memory by one helper, so no sound
 * files are involved.
 */
#include "Core/HeadlessFixture.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Audio/MixerAudioBackend.h"
#include "Platform/Audio/NullAudioBackend.h"

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace Platform {
namespace {

using PlatformTest::HeadlessFixture;

AudioClipPtr Tone(const char* iName, float iSeconds) {
    return std::make_shared<AudioClip>(iName, AudioClip::MakeToneWav(iSeconds, 440));
}

TEST(AudioClipTest, LengthComesFromTheSamples) {
    EXPECT_NEAR(Tone("a", 0.2f)->Length(), 0.2f, 1e-5f);
    EXPECT_NEAR(Tone("b", 1.5f)->Length(), 1.5f, 1e-5f);
    EXPECT_EQ(Tone("c", 0.1f)->Frequency(), 22050);
    // Four bytes hold the RIFF tag and nothing after it, so the constructor has to reject the data
    // instead of producing an empty clip.
    EXPECT_THROW(AudioClip("bad", std::vector<uint8_t>{'R', 'I', 'F', 'F'}), Resources::ResourceError);
}

class AudioSourceTest : public HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        auto null = std::make_unique<NullAudioBackend>();
        // The raw pointer is taken before the move: SetCurrent receives the ownership, and the
        // local unique_ptr is empty afterwards.
        backend = null.get();
        AudioBackend::SetCurrent(std::move(null));
        source = GameObject::Create("Player")->AddComponent<AudioSource>();
    }
    // The base teardown runs while the null backend is still installed; only then is the backend
    // withdrawn, so the objects of the scene never outlive it as the current one.
    void TearDown() override {
        HeadlessFixture::TearDown();
        AudioBackend::SetCurrent(nullptr);
    }
    NullAudioBackend* backend = nullptr;
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, PlayRecordsTheClipVolumeAndLoop) {
    source->Play();
    EXPECT_TRUE(backend->Plays().empty()) << "no clip, no sound";
    source->SetClip(Tone("PickChess", 0.2f));
    source->SetVolume(0.35f);
    source->Play();
    ASSERT_EQ(backend->Plays().size(), 1u);
    EXPECT_EQ(backend->Plays()[0].clip, "PickChess");
    EXPECT_FLOAT_EQ(backend->Plays()[0].volume, 0.35f);
    EXPECT_FALSE(backend->Plays()[0].loop);
    EXPECT_TRUE(source->IsPlaying());
    // 0.15 s is short of the 0.2 s clip; the next 0.1 s brings the total to 0.25 s, past its end.
    backend->Update(0.15f);
    EXPECT_TRUE(source->IsPlaying());
    backend->Update(0.1f);
    EXPECT_FALSE(source->IsPlaying()) << "a clip ends after its length";
}

TEST_F(AudioSourceTest, LoopsUntilStoppedAndReplayRestarts) {
    source->SetClip(Tone("BGM", 0.5f));
    source->SetLoop(true);
    source->Play();
    // Twenty lengths of the 0.5 s clip: without the loop flag the sound would have ended long
    // before.
    backend->Update(10.0f);
    EXPECT_TRUE(source->IsPlaying());
    source->Play();  // the same source again: the old sound stops first
    EXPECT_EQ(backend->StopCount(), 1u);
    EXPECT_EQ(backend->Plays().size(), 2u);
    // Volumes above 1 are cut to 1, and the voice already playing gets the cut value too.
    source->SetVolume(2.0f);
    EXPECT_FLOAT_EQ(source->Volume(), 1.0f);
    EXPECT_FLOAT_EQ(backend->VolumeOf(backend->Plays().back().voice), 1.0f) << "a playing sound follows the volume";
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, DisablingOrDestroyingTheObjectSilencesIt) {
    source->SetClip(Tone("Voice", 3.0f));
    source->Play();
    source->GetGameObject()->SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
    source->GetGameObject()->SetActive(true);
    // Reactivating does not count as playing, so a new sound is started here. That gives two stops
    // in all: one from the deactivation, one from the destruction.
    source->Play();
    Destroy(source->GetGameObject());
    Frames(1);
    EXPECT_EQ(backend->StopCount(), 2u);
}

// Hours of play without a sound card run on this backend: its record must stay bounded.
TEST(NullAudioBackendTest, TheRecordKeepsOnlyTheLatestPlaysAndTheVoicesStillEnd) {
    NullAudioBackend backend;
    const AudioClipPtr shortClip = Tone("Hit", 0.1f);
    const AudioClipPtr music = Tone("BGM", 0.1f);
    // The loop is the first play, so it is also the oldest record. With the short plays there are
    // kKeptPlays + 38 in total, so 38 records fall out: this one and voices[0] to voices[36]. The
    // oldest one left is therefore voices[37], which is voices[kExtra].
    const auto loop = backend.Play(music, 0.5f, true);
    constexpr size_t kExtra = 37;
    std::vector<AudioBackend::Voice> voices;
    for (size_t i = 0; i < NullAudioBackend::kKeptPlays + kExtra; ++i) {
        voices.push_back(backend.Play(shortClip, 0.2f, false));
    }
    const auto& plays = backend.Plays();
    ASSERT_EQ(plays.size(), NullAudioBackend::kKeptPlays);
    EXPECT_LE(plays.capacity(), NullAudioBackend::kKeptPlays) << "the record does not grow past its cap";
    EXPECT_EQ(plays.front().voice, voices[kExtra]) << "the oldest plays go first, in order";
    EXPECT_EQ(plays.back().voice, voices.back());
    EXPECT_EQ(plays.back().clip, "Hit");
    // A dropped record does not drop the voice.
    EXPECT_TRUE(backend.IsPlaying(loop));
    EXPECT_TRUE(backend.IsPlaying(voices.front()));
    // Both clips last 0.1 s, so 0.2 s ends the short voices, and the music survives only because
    // it loops.
    backend.Update(0.2f);
    EXPECT_FALSE(backend.IsPlaying(voices.front()));
    EXPECT_FALSE(backend.IsPlaying(voices.back()));
    EXPECT_TRUE(backend.IsPlaying(loop));
    backend.ClearRecords();
    EXPECT_TRUE(backend.Plays().empty());
    EXPECT_NE(backend.Play(shortClip, 1.0f, false), voices.back()) << "voices stay unique after the record rolls";
}

TEST(MixerAudioTest, PlaysThroughSdlMixerOnTheDummyDriver) {
    // The last argument 0 keeps a driver that the environment already names.
    setenv("SDL_AUDIODRIVER", "dummy", 0);  // a machine without a sound card still has this one
    std::unique_ptr<MixerAudioBackend> mixer;
    // The constructor reports a device it cannot open by throwing; catching it here turns that
    // into a test failure that names the expected driver.
    try {
        mixer = std::make_unique<MixerAudioBackend>();
    } catch (const std::exception& e) {
        FAIL() << e.what() << " (SDL_AUDIODRIVER=dummy expected)";
    }
    const AudioClipPtr clip = Tone("Jingle", 2.0f);
    const auto voice = mixer->Play(clip, 0.5f, false);
    ASSERT_NE(voice, AudioBackend::kNoVoice);
    EXPECT_TRUE(mixer->IsPlaying(voice));
    mixer->SetVolume(voice, 0.1f);
    mixer->Stop(voice);
    EXPECT_FALSE(mixer->IsPlaying(voice));
    // A reused channel does not answer for the old voice.
    const auto again = mixer->Play(clip, 0.5f, true);
    EXPECT_NE(again, voice);
    EXPECT_FALSE(mixer->IsPlaying(voice));
    EXPECT_TRUE(mixer->IsPlaying(again));
    // A null clip is answered with kNoVoice, not with an exception.
    EXPECT_EQ(mixer->Play(nullptr, 1.0f, false), AudioBackend::kNoVoice);
}

TEST(MixerAudioTest, ABackendReplacingAnotherKeepsTheDeviceOpen) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    auto first = std::make_unique<MixerAudioBackend>();
    auto second = std::make_unique<MixerAudioBackend>();
    // Both backends are alive at this point, as when a new one is built before the old one goes.
    // SDL counts subsystem users, so destroying the first must give up its own share only.
    first.reset();
    EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    const AudioClipPtr clip = Tone("After", 2.0f);
    const auto voice = second->Play(clip, 0.5f, false);
    EXPECT_TRUE(second->IsPlaying(voice));
    second.reset();
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "the last backend lets SDL audio go";
}

}  // namespace
}  // namespace Platform

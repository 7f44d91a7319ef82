/*
 * Drives AudioSource components in a small World and reads back what a RecordingAudioOutput was
 * told to play and stop. The fixture registers the audio types, offers the output as a world
 * service and activates one source. Tests then call that source directly, or through fields and
 * operations looked up by name in the registry. Each play carries the clip, the volume at that
 * moment and the source's id, and a stop carries the id alone. Faults show up as log lines or as
 * an error in the field context, never as a played clip.
 */
#include "platform/audio/audio_source.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/audio_types.h"
#include "platform/audio/recording_audio_output.h"
#include "platform/core/log.h"
#include "platform/scene/type_registry.h"
#include "platform/scene/world.h"

namespace platform {
namespace {

class AudioSourceTest : public ::testing::Test {
 protected:
  AudioSourceTest() {
    RegisterAudioTypes(registry);
    log.AddSink([this](LogOrigin, LogLevel, std::string_view line) { logLines.emplace_back(line); });
    world.SetService<AudioOutput>(&output);
    GameObject* o = world.CreateObject("SoundMgr");
    source = world.AddComponent<AudioSource>(*o);
    world.Activate(*o);
  }

  TypeRegistry registry;
  Log log;
  std::vector<std::string> logLines;
  World world{registry, log};
  RecordingAudioOutput output;
  // Points to a component created in the world, so it is valid only as long as the world is.
  AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, EachClipTakesTheVolumeOfItsMomentAndStopCutsTheSource) {
  source->volume = 0.5F;
  source->PlayOneShot({"sounds/clip04"});
  source->volume = 1.0F;
  source->PlayOneShot({"sounds/clip18"});
  source->PlayOneShot({"sounds/clip19"});  // overlapping clips are all played
  source->Stop();

  const auto& played = output.played();
  ASSERT_EQ(played.size(), 3U);
  EXPECT_EQ(played[0].clip, "sounds/clip04");
  EXPECT_EQ(played[0].volume, 0.5F);
  EXPECT_EQ(played[1].clip, "sounds/clip18");
  EXPECT_EQ(played[1].volume, 1.0F);
  EXPECT_EQ(played[2].source, source->sourceId());
  // The stop is recorded next to the plays and does not remove them, so the three entries above
  // are still there.
  EXPECT_EQ(output.stops(), std::vector<uint32_t>{source->sourceId()});

  EXPECT_EQ(output.TakePlayed().size(), 3U);
  EXPECT_TRUE(output.played().empty()) << "taken clips are forgotten";
}

TEST_F(AudioSourceTest, TwoSourcesAreToldApart) {
  GameObject* other = world.CreateObject("other");
  auto* second = world.AddComponent<AudioSource>(*other);
  world.Activate(*other);
  // A stop names its source by id alone, so two sources with the same id would cut each other's
  // clips.
  EXPECT_NE(second->sourceId(), source->sourceId());
}

TEST_F(AudioSourceTest, RegisteredOperationsPlayFromAPathAndVolumeIsClamped) {
  const TypeInfo* type = registry.Find("AudioSource");
  ASSERT_NE(type, nullptr);
  FieldContext ctx;
  ctx.world = &world;
  // Setting 3.0 is accepted without an error; the limit shows in the volume of 1.0 that reaches
  // the output.
  ASSERT_TRUE(type->FindField("volume")->set(*source, 3.0, ctx));
  type->FindOp("PlayOneShot")->call(*source, {"sounds/clip07"}, ctx);
  // The context is used again below, so it must still be free of errors here for the later check
  // to mean anything.
  EXPECT_TRUE(ctx.error.empty()) << ctx.error;
  ASSERT_EQ(output.played().size(), 1U);
  EXPECT_EQ(output.played()[0].clip, "sounds/clip07");
  EXPECT_EQ(output.played()[0].volume, 1.0F);

  type->FindOp("PlayOneShot")->call(*source, {42}, ctx);
  EXPECT_FALSE(ctx.error.empty()) << "a clip is a path";
  // The count stays at 1: the wrong argument type is refused before anything is played.
  EXPECT_EQ(output.played().size(), 1U);
}

TEST_F(AudioSourceTest, MissingClipOrOutputFailsSoftWithALogLine) {
  source->PlayOneShot({});
  EXPECT_TRUE(output.played().empty());
  ASSERT_EQ(logLines.size(), 1U);

  world.SetService<AudioOutput>(nullptr);
  source->PlayOneShot({"sounds/clip05"});
  source->PlayOneShot({"sounds/clip05"});
  source->Stop();
  // One line came from the empty clip. The two plays and the stop without an output add just one
  // more, which makes 2.
  EXPECT_EQ(logLines.size(), 2U) << "the missing output is reported once per source";
}

}  // namespace
}  // namespace platform

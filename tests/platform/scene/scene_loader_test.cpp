/*
 * Writes small JSON scenes and templates into a temporary folder, loads them and checks the
 * objects, field values, error messages and hook order that come out. Text goes from Write to disk
 * and through the AssetFolder into the SceneLoader, which fills the fixture's world. Tests reach
 * the loader directly through LoadScene and BuildTemplate, or through World::Instantiate, for
 * which it is the template source. The journal shared by the test components records hooks and
 * property setters, so tests clear it when only the next step matters. The loader keeps what it
 * has read, so a file has to be in place before the first load that names it.
 */
#include "platform/scene_file/scene_loader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/services/asset_folder.h"
#include "platform/ui/button.h"
#include "tests/platform/scene/test_components.h"

namespace scene_test {
namespace {

namespace fs = std::filesystem;

// An asset folder of its own per test, with the loader and a world on the test types.
class SceneLoaderTest : public ::testing::Test, public WorldFixtureBase {
 protected:
  // The process id and the test name keep the folders of parallel runs and of different tests
  // apart. WorldFixtureBase is constructed before the members here, so registry and log already
  // exist when loader_ takes them.
  SceneLoaderTest()
      : root_(fs::temp_directory_path() / ("hc_scene_loader_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name())),
        assets_(root_),
        loader_(assets_, registry, log) {
    // Process ids are reused, so a folder left by an interrupted run could otherwise mix its files
    // with this test's.
    fs::remove_all(root_);
    fs::create_directories(root_);
    // From here on World::Instantiate gets its templates from loader_, the same loader that Load
    // and the direct BuildTemplate calls use.
    world.SetTemplateSource(&loader_);
  }
  ~SceneLoaderTest() override { fs::remove_all(root_); }

  // Missing parent folders are created, so a test can name a nested path at once, and an existing
  // file is replaced. The stream is a temporary that closes at the end of its statement, so a load
  // right after the call sees the whole text.
  void Write(const std::string& relative, const std::string& text) {
    const fs::path p = root_ / relative;
    fs::create_directories(p.parent_path());
    std::ofstream(p) << text;
  }

  // A failed load leaves its reason in error_, which is why the tests stream it into their
  // assertions.
  bool Load(const std::string& file = "scenes/s.json") { return loader_.LoadScene(world, file, error_); }

  // Members are constructed in the order written here: assets_ needs root_, and loader_ needs
  // assets_.
  fs::path root_;
  platform::AssetFolder assets_;
  platform::SceneLoader loader_;
  std::string error_;
};

TEST_F(SceneLoaderTest, BuildsObjectsTransformsAndIncludesAndActivatesThem) {
  Write("scenes/s.json", R"({"objects": [
    {"name": "Canvas", "layer": 5, "position": [1, 2, 3], "rotation": [0, 0, 90], "scale": [2, 2, 1],
     "components": [{"type": "Probe", "tag": "canvas"}],
     "children": [
       {"name": "Hidden", "active": false, "components": [{"type": "Probe", "tag": "hidden"}]},
       {"include": "scenes/part.json"}
     ]}
  ]})");
  Write("scenes/part.json", R"({"objects": [{"name": "A"}, {"name": "B", "children": [{"name": "C"}]}]})");

  // A failed load has to end the test here, because the lookups below dereference what they find.
  ASSERT_TRUE(Load()) << error_;
  platform::GameObject* canvas = world.Find("Canvas");
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->layer(), 5);
  EXPECT_EQ(canvas->localPosition(), (platform::Vec3{1, 2, 3}));
  EXPECT_EQ(canvas->localEulerAngles(), (platform::Vec3{0, 0, 90}));
  EXPECT_EQ(canvas->localScale(), (platform::Vec3{2, 2, 1}));
  // The include stands in place, after the object written before it.
  ASSERT_EQ(canvas->children().size(), 3U);
  // Two entries in the file give three children: Hidden at 0, then A at 1 and B at 2 from the
  // include.
  EXPECT_EQ(canvas->children()[1]->name(), "A");
  EXPECT_NE(world.Find("Canvas/B/C"), nullptr);
  // Find has to reach switched-off objects too, or this line would dereference null.
  EXPECT_FALSE(world.Find("Canvas/Hidden")->activeSelf());
  // Activated: the active object's hooks ran up to enable, the inactive one's not at all; start waits.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"canvas.Create", "canvas.Enable"}));
  world.RunStartPhase();
  EXPECT_EQ(Journal().back(), "canvas.Start");
}

TEST_F(SceneLoaderTest, EachTransformKeyAloneReachesItsObject) {
  // An object the file does not place keeps a new object's place; one key is enough to place it.
  Write("scenes/s.json", R"({"objects": [
    {"name": "P", "position": [1, 2, 3]}, {"name": "R", "rotation": [0, 0, 90]}, {"name": "S", "scale": [2, 3, 4]},
    {"name": "N", "children": [{"name": "C", "position": [0, -5, 0]}]}
  ]})");
  ASSERT_TRUE(Load()) << error_;
  const platform::Vec3 zero{0, 0, 0};
  const platform::Vec3 one{1, 1, 1};
  // Each row states all three parts, so a key that spilled into another part would show as well. N
  // has no transform key of its own, only a child with one: it must keep zero position, zero
  // rotation and unit scale while N/C moves to y = -5.
  const struct {
    const char* path;
    platform::Vec3 position, rotation, scale;
  } cases[] = {
      {"P", {1, 2, 3}, zero, one}, {"R", zero, {0, 0, 90}, one},   {"S", zero, zero, {2, 3, 4}},
      {"N", zero, zero, one},      {"N/C", {0, -5, 0}, zero, one},
  };
  for (const auto& c : cases) {
    const platform::GameObject* o = world.Find(c.path);
    ASSERT_NE(o, nullptr) << c.path;
    EXPECT_EQ(o->localPosition(), c.position) << c.path;
    EXPECT_EQ(o->localEulerAngles(), c.rotation) << c.path;
    EXPECT_EQ(o->localScale(), c.scale) << c.path;
  }
}

TEST_F(SceneLoaderTest, SetsFieldsInFileOrderAfterAllObjectsExist) {
  // "target" names an object written further down; "second" comes before "first" in the file.
  Write("scenes/s.json", R"({"objects": [
    {"name": "Root", "components": [{"type": "Holder", "second": 2, "first": 1, "count": 3, "ratio": 0.25,
      "flag": true, "label": "鱼", "offset": [1, 2, 3], "numbers": [4, 5],
      "target": "Later/Deep", "probe": "Later"}]},
    {"name": "Later", "components": [{"type": "Probe"}], "children": [{"name": "Deep"}]}
  ]})");

  ASSERT_TRUE(Load()) << error_;
  auto* h = world.Find("Root")->GetComponent<Holder>();
  ASSERT_NE(h, nullptr);
  // The setters run in the order of the file, second before first, although RegisterTestTypes
  // registers first before second. Standing at the very front also shows that the fields were set
  // before any hook ran, since the Probe on Later journals its Create on activation.
  EXPECT_EQ(Journal().front(), "set second");
  EXPECT_EQ(Journal()[1], "set first");
  // 1 from first plus 2 from second. The sum is computed from the stored values, so it shows that
  // both setters took effect.
  EXPECT_EQ(h->total(), 3);
  EXPECT_EQ(h->count, 3);
  EXPECT_FLOAT_EQ(h->ratio, 0.25F);
  EXPECT_TRUE(h->flag);
  EXPECT_EQ(h->label, "鱼");
  EXPECT_EQ(h->offset, (platform::Vec3{1, 2, 3}));
  EXPECT_EQ(h->numbers, (std::vector<int>{4, 5}));
  EXPECT_EQ(h->target.get(), world.Find("Later/Deep"));
  // The file gives only the path of an object; the field's type, Ref<Probe>, decides which
  // component on it is taken.
  EXPECT_EQ(h->probe.get(), world.Find("Later")->GetComponent<Probe>());
}

// One row of the table below. The message is given as fragments, each searched for on its own, so
// neither their order nor the text between them is checked.
struct BadScene {
  const char* what;
  std::string file;  // the text of scenes/s.json
  // Every one of these must appear in the message.
  std::vector<std::string> mentions;
};

// Each broken file fails with one message naming the file, the object and the field, and leaves no
// object behind.
TEST_F(SceneLoaderTest, BrokenScenesFailWithAMessageAndLeaveNothingBehind) {
  const std::vector<BadScene> cases = {
      {"unknown type",
       R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Nope"}]}]}]})",
       {"assets/scenes/s.json", "A/B", "Nope", "unknown component type"}},
      {"unknown field",
       R"({"objects": [{"name": "A", "components": [{"type": "Holder", "cuont": 1}]}]})",
       {"assets/scenes/s.json", ": A: ", "Holder.cuont"}},
      {"wrong value type",
       R"({"objects": [{"name": "A", "components": [{"type": "Holder", "count": "three"}]}]})",
       {"assets/scenes/s.json", ": A: ", "Holder.count", "expected a number"}},
      {"fractional int",
       R"({"objects": [{"name": "A", "components": [{"type": "Holder", "count": 1.5}]}]})",
       {"Holder.count", "whole"}},
      {"dangling reference",
       R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Holder", "target": "A/Mian"}]}]}]})",
       {"assets/scenes/s.json: A/B: Holder.target: no object at path 'A/Mian'"}},
      {"reference to an object without the component",
       R"({"objects": [{"name": "A", "components": [{"type": "Holder", "probe": "A"}]}]})",
       {": A: Holder.probe", "no component"}},
      {"read-only property",
       R"({"objects": [{"name": "A", "components": [{"type": "Holder", "total": 1}]}]})",
       {": A: Holder.total", "read-only"}},
      {"bad JSON", R"({"objects": [{"name": "A",,}]})", {"assets/scenes/s.json", "not valid JSON", "line 1"}},
      {"unknown object key",
       R"({"objects": [{"name": "A", "children": [{"name": "B", "colour": 1}]}]})",
       {"assets/scenes/s.json: A/B: colour: unknown object key"}},
      {"bad transform", R"({"objects": [{"name": "A", "position": [1, "x", 0]}]})", {": A: position"}},
      {"missing name", R"({"objects": [{"name": "A", "children": [{"layer": 1}]}]})", {"A/", "name", "required"}},
      {"same name twice", R"({"objects": [{"name": "A"}, {"name": "A"}]})", {": A: name", "same name"}},
      {"include cycle",
       R"({"objects": [{"name": "A", "children": [{"include": "scenes/s.json"}]}]})",
       {"assets/scenes/s.json: A: include", "included twice"}},
      {"include outside the assets",
       R"({"objects": [{"include": "../secret.json"}]})",
       {"include", "outside the asset folder"}},
      {"missing include",
       R"({"objects": [{"name": "A", "children": [{"include": "scenes/none.json"}]}]})",
       {": A: include", "cannot open"}},
      {"not a scene", R"({"object": {"name": "A"}})", {"assets/scenes/s.json", "a scene file is"}},
      {"required reference left out",
       R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Needy"}]}]}]})",
       {"assets/scenes/s.json: A/B: Needy.view: required"}},
      {"required reference set to null",
       R"({"objects": [{"name": "A", "components": [{"type": "Needy", "view": null}]}]})",
       {"assets/scenes/s.json: A: Needy.view: required"}},
      {"float out of range",
       R"({"objects": [{"name": "A", "components": [{"type": "Holder", "ratio": 1e39}]}]})",
       {": A: Holder.ratio", "1e+39 is out of range for a float"}},
      // Deep enough to have run the stack out in the copies and dumps of the value.
      {"nested too deep",
       "{\"objects\": [{\"name\": \"A\",\n \"components\": [{\"type\": \"Holder\", \"numbers\": " +
           std::string(50000, '[') + std::string(50000, ']') + "}]}]}",
       {"assets/scenes/s.json: lists and objects nest deeper than 64 levels at line 2, column 106"}},
      {"a long value is quoted by its start",
       R"({"objects": [{"name": "A", "components": [{"type": "Holder", "label": [")" + std::string(5000, 'x') +
           R"("]}]}]})",
       {": A: Holder.label: expected a text, got [\"" + std::string(38, 'x') + "..."}},
      {"enabled not a bool",
       R"({"objects": [{"name": "A", "components": [{"type": "Probe", "enabled": 0}]}]})",
       {": A: Probe.enabled", "true or false"}},
      {"binding that both calls and shows",
       R"({"objects": [{"name": "A", "components": [{"type": "Button",
           "onClick": [{"target": "A", "call": "Probe.Tick", "setActive": true}]}]}]})",
       {": A: Button.onClick", "a binding is"}},
      {"show binding with a text",
       R"({"objects": [{"name": "A", "components": [{"type": "Button",
           "onClick": [{"target": "A", "setActive": "no"}]}]}]})",
       {": A: Button.onClick", "a binding is"}},
      {"show binding with arguments",
       R"({"objects": [{"name": "A", "components": [{"type": "Button",
           "onClick": [{"target": "A", "setActive": false, "args": []}]}]}]})",
       {": A: Button.onClick", "unknown binding key 'args'"}},
  };
  for (const BadScene& c : cases) {
    SCOPED_TRACE(c.what);
    // The journal outlives each round, so without this the check for emptiness below would also
    // see entries of earlier cases.
    Journal().clear();
    Write("scenes/s.json", c.file);
    // A message left by the previous case could otherwise satisfy the fragments of this one.
    error_.clear();
    // A loader reads a scene once and keeps it: each case needs a loader of its own.
    platform::SceneLoader loader(assets_, registry, log);
    EXPECT_FALSE(loader.LoadScene(world, "scenes/s.json", error_));
    for (const std::string& m : c.mentions) {
      EXPECT_NE(error_.find(m), std::string::npos) << "message: " << error_ << "\nmissing: " << m;
    }
    // Running a frame before the checks gives a hook that was still waiting the chance to show
    // itself in the journal, and lets objects already marked for destruction go.
    world.RunFrame();
    EXPECT_TRUE(world.roots().empty());
    // Holder's property setters write to the journal too. A new case that sets first, second or
    // caption before its error could therefore fill it without any hook having run.
    EXPECT_TRUE(Journal().empty()) << "a hook ran on a failed load";
  }
}

TEST_F(SceneLoaderTest, AComponentMayStartSwitchedOff) {
  Write("scenes/s.json", R"({"objects": [{"name": "A", "components": [
    {"type": "Probe", "tag": "off", "enabled": false}, {"type": "Probe", "tag": "on"}]}]})");
  ASSERT_TRUE(Load()) << error_;
  world.RunFrame();
  // Components keep the order of the file, so index 0 is the Probe tagged "off" and index 1 the
  // one tagged "on".
  const auto& probes = world.Find("A")->components();
  EXPECT_FALSE(probes[0]->enabled());
  EXPECT_TRUE(probes[1]->enabled());
  // Exactly one frame has run, so a component that is switched on has one Frame entry and one that
  // is switched off has none.
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "off.Frame"), 0);
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "on.Frame"), 1);
}

TEST_F(SceneLoaderTest, ButtonBindingsCallOperationsAndShowOrHideObjectsInOrder) {
  Write("scenes/s.json", R"({"objects": [
    {"name": "Close", "components": [{"type": "Button", "onClick": [
      {"target": "Panel", "call": "Probe.Tick"},
      {"target": "Panel", "setActive": false},
      {"target": "Other", "setActive": true}]}]},
    {"name": "Panel", "components": [{"type": "Probe", "tag": "panel"}]},
    {"name": "Other", "active": false}
  ]})");
  ASSERT_TRUE(Load()) << error_;
  world.RunStartPhase();
  // Drops the Create, Enable and Start entries of the load, so that the journal shows only what
  // the bindings do.
  Journal().clear();

  auto* button = world.Find("Close")->GetComponent<platform::Button>();
  ASSERT_NE(button, nullptr);
  button->RunBindings();
  // The operation ran while its object was still shown; then the panel closed and the other opened.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"panel.Tick@0", "panel.Disable"}));
  EXPECT_FALSE(world.Find("Panel")->activeSelf());
  EXPECT_TRUE(world.Find("Other")->activeSelf());
  // The binding reads back as the file wrote it.
  EXPECT_EQ(button->type().FindField("onClick")->get(*button)[1],
            (platform::Value{{"target", "Panel"}, {"setActive", false}}));
}

TEST_F(SceneLoaderTest, ErrorsInAnIncludedFileNameThatFileAndTheFullPath) {
  Write("scenes/s.json", R"({"objects": [{"name": "Canvas", "components": [{"type": "Probe"}],
    "children": [{"include": "scenes/main/hud.json"}]}]})");
  Write("scenes/main/hud.json",
        R"({"objects": [{"name": "Main", "components": [{"type": "Holder", "target": "Canvas/Nowhere"}]}]})");

  EXPECT_FALSE(Load());
  // Main is written in hud.json but hangs under Canvas, so the message joins the file that holds
  // the mistake with the object's path in the assembled scene.
  EXPECT_EQ(error_, "assets/scenes/main/hud.json: Canvas/Main: Holder.target: no object at path 'Canvas/Nowhere'");
  world.RunFrame();
  // Canvas itself was well formed, yet it must go too: a scene loads whole or not at all.
  EXPECT_TRUE(world.roots().empty());
}

TEST_F(SceneLoaderTest, TemplatesResolvePathsFromTheirRootAndAreBuiltWithoutHooks) {
  Write("templates/Fish/fish3.json", R"({"object": {"name": "fish3", "components": [
      {"type": "Probe", "tag": "fish"}, {"type": "Holder", "target": ".", "probe": "."}],
    "children": [{"name": "Label", "children": [{"name": "Text", "components": [
      {"type": "Holder", "target": "Label/Text"}]}]}]}})");

  // A template is named without its folder and extension: "Fish/fish3" is read from
  // templates/Fish/fish3.json. Inside it "." means the root, and other paths start below the root,
  // so the text is "Label/Text" and not "fish3/Label/Text". In a scene, by contrast, a path starts
  // with the name of a root object.
  platform::GameObject* fish = loader_.BuildTemplate(world, "Fish/fish3", error_);
  ASSERT_NE(fish, nullptr) << error_;
  // BuildTemplate leaves the object inactive, so its Probe has not even journaled Create.
  // World::Instantiate, tested below, activates what it gets.
  EXPECT_TRUE(Journal().empty());
  EXPECT_EQ(fish->GetComponent<Holder>()->target.get(), fish);
  EXPECT_EQ(fish->GetComponent<Holder>()->probe.get(), fish->GetComponent<Probe>());
  platform::GameObject* text = fish->Find("Label/Text");
  EXPECT_EQ(text->GetComponent<Holder>()->target.get(), text);
  world.Destroy(*fish);
  world.RunFrame();
}

TEST_F(SceneLoaderTest, InstantiateBuildsFromTheCachedTemplateEveryTime) {
  Write("templates/jinbi.json", R"({"object": {"name": "jinbi", "components": [{"type": "Probe", "tag": "coin"}]}})");
  Write("scenes/s.json", R"({"objects": [{"name": "Parent"}]})");
  ASSERT_TRUE(Load()) << error_;
  platform::GameObject* parent = world.Find("Parent");

  platform::GameObject* first = world.Instantiate("jinbi", parent, true, "coin1");
  // Read once: a later change on disk does not reach the next instance.
  Write("templates/jinbi.json", R"({"object": {"name": "changed"}})");
  // The file now holds another name and no component, so the name "jinbi" and the Probe checked
  // below can only come from what was read the first time.
  platform::GameObject* second = world.Instantiate("jinbi", parent);

  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  // A name passed to Instantiate replaces the template's own; without one, as for second, the name
  // in the file stays.
  EXPECT_EQ(first->Path(), "Parent/coin1");
  EXPECT_EQ(second->name(), "jinbi");
  EXPECT_NE(second->GetComponent<Probe>(), nullptr);
  // Each instance runs Create and Enable within its own Instantiate call, as no frame has run in
  // between. Parent has no components and adds nothing.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"coin.Create", "coin.Enable", "coin.Create", "coin.Enable"}));
}

TEST_F(SceneLoaderTest, EveryInstanceOfATemplateGetsTheFileValuesInFileOrder) {
  // Values of every kind, properties among plain fields, references to the root and to an object
  // built after the component that points at it.
  Write("templates/coin.json", R"({"object": {"name": "coin", "components": [
      {"type": "Holder", "second": 2, "count": 3, "label": "鱼", "numbers": [4, 5], "target": "Later/Deep",
       "caption": "gold", "offset": [1, 2, 3], "first": 1, "probe": "Later", "ratio": 0.25, "flag": true}],
    "children": [{"name": "Later", "components": [{"type": "Probe"}], "children": [{"name": "Deep"}]}]}})");

  // The first round reads the file and the later ones build from what the loader kept, so both
  // ways must give the same values and the same order.
  for (int instance = 0; instance < 3; ++instance) {
    SCOPED_TRACE(instance);
    Journal().clear();
    platform::GameObject* coin = loader_.BuildTemplate(world, "coin", error_);
    ASSERT_NE(coin, nullptr) << error_;
    auto* h = coin->GetComponent<Holder>();
    // Only the three properties leave a trace; the plain fields written between them do not. The
    // Probe on Later is silent because the object is never activated.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"set second", "set caption gold", "set first"}));
    EXPECT_EQ(h->count, 3);
    EXPECT_EQ(h->label, "鱼");
    EXPECT_EQ(h->numbers, (std::vector<int>{4, 5}));
    EXPECT_EQ(h->caption(), "gold");
    EXPECT_EQ(h->offset, (platform::Vec3{1, 2, 3}));
    EXPECT_EQ(h->total(), 3);
    EXPECT_FLOAT_EQ(h->ratio, 0.25F);
    EXPECT_TRUE(h->flag);
    // Each instance's references point into that instance.
    EXPECT_EQ(h->target.get(), coin->Find("Later/Deep"));
    EXPECT_EQ(h->probe.get(), coin->Find("Later")->GetComponent<Probe>());
    // What one instance does with its values does not reach the next.
    h->label += "!";
    // Were the list shared between instances, the next round would find {4, 5, 6} above.
    h->numbers.push_back(6);
  }
}

TEST_F(SceneLoaderTest, ATemplateWithARefusedValueFailsTheSameWayEveryTime) {
  // The good value before the bad one is set first; nothing is left of either attempt.
  Write("templates/bad.json", R"({"object": {"name": "bad", "children": [{"name": "Label", "components": [
      {"type": "Holder", "first": 1, "ratio": 1e39}]}]}})");
  // The second attempt works from a template the loader has already met, and it must neither
  // succeed nor report something else.
  for (int attempt = 0; attempt < 2; ++attempt) {
    Journal().clear();
    EXPECT_EQ(loader_.BuildTemplate(world, "bad", error_), nullptr);
    // 1e39 is a valid double but lies beyond the largest float, about 3.4e38. The path starts
    // below the template's root, so it reads Label and not bad/Label.
    EXPECT_EQ(error_, "assets/templates/bad.json: Label: Holder.ratio: 1e+39 is out of range for a float");
    // first stands before ratio in the file, so its setter has run once by the time ratio is
    // refused.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"set first"}));
  }
  world.RunFrame();
  EXPECT_TRUE(world.roots().empty());
}

TEST_F(SceneLoaderTest, EveryInstanceOfATemplateIsCheckedForItsRequiredReferences) {
  // The first Needy is satisfied; the one on the child, after another component, is not.
  Write("templates/hud.json", R"({"object": {"name": "hud", "components": [
      {"type": "Probe"}, {"type": "Needy", "view": "."}],
    "children": [{"name": "Label", "components": [{"type": "Holder"}, {"type": "Needy"}]}]}})");
  Write("templates/ok.json", R"({"object": {"name": "ok", "children": [
      {"name": "Label", "components": [{"type": "Holder"}, {"type": "Needy", "view": "Label"}]}]}})");

  // A failing and a passing template take turns, so a result carried over from one build to the
  // next would show. In both of them a Holder stands before the Needy on Label; only the view
  // differs.
  for (int attempt = 0; attempt < 2; ++attempt) {
    EXPECT_EQ(loader_.BuildTemplate(world, "hud", error_), nullptr);
    EXPECT_EQ(error_, "assets/templates/hud.json: Label: Needy.view: required, the path of the object it needs");
    platform::GameObject* ok = loader_.BuildTemplate(world, "ok", error_);
    ASSERT_NE(ok, nullptr) << error_;
    // The good instance has to be destroyed by hand, or the check for empty roots at the end would
    // find it.
    world.Destroy(*ok);
  }
  world.RunFrame();
  EXPECT_TRUE(world.roots().empty());
}

TEST_F(SceneLoaderTest, MissingOrBrokenTemplatesGiveNullAndALogLine) {
  Write("templates/broken.json", R"({"object": {"name": "b", "components": [{"type": "Holder", "target": "Nope"}]}})");

  // Three ways to fail: no such file, a file whose reference leads nowhere, and a path that leaves
  // the asset folder. The last needs two steps up, because names are resolved under templates/ and
  // a single ".." would still end inside the folder.
  EXPECT_EQ(world.Instantiate("none", nullptr), nullptr);
  EXPECT_EQ(world.Instantiate("broken", nullptr), nullptr);
  EXPECT_EQ(world.Instantiate("../../outside", nullptr), nullptr);

  // Instantiate returns only null, so the reason has to be looked up in the log. Joining the lines
  // lets each search ignore how many were written and in what order.
  std::string all;
  for (const std::string& l : logLines) {
    all += l + "\n";
  }
  EXPECT_NE(all.find("assets/templates/none.json"), std::string::npos) << all;
  // The faulty object is the template's root, which messages call ".", the same spelling a
  // reference uses for it.
  EXPECT_NE(all.find("assets/templates/broken.json: .: Holder.target: no object at path 'Nope'"), std::string::npos)
      << all;
  EXPECT_NE(all.find("outside the asset folder"), std::string::npos) << all;
  world.RunFrame();
  EXPECT_TRUE(world.roots().empty());
}

}  // namespace
}  // namespace scene_test

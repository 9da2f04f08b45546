/*
 * Checks that a scene's DrawRegistry lists exactly the live renderers, particle systems and 3D
 * labels, in the order they became live, and that a Renderer finds the mesh holder it should draw.
 * Tables of rows hold the kinds of component, the ways to stop being live and the ways to combine
 * a renderer with holders; parameterized tests run over them, so a new kind or way is mostly a new
 * row. Lists are read directly after each change, often with no frame in between, since only
 * deferred destruction may wait for the end of a frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/presentation/DrawRegistry.h"
#include "engine/presentation/MeshHolder.h"
#include "engine/presentation/ParticleSystem.h"
#include "engine/presentation/Renderer.h"
#include "engine/presentation/TextLabel3D.h"

using namespace engine;

namespace {

constexpr float c_Frame = 1.0f / 60.0f;

// One kind of listed component: how to add it, and the registry's list it shows in.
struct ListedKind {
    const char* name;
    // Adds one component of this kind and hands it back as its base type, so that a single test
    // body serves all the kinds.
    std::function<Component&(GameObject&)> add;
    // Returns a copy of the list, which stays as it was when the registry changes later.
    std::function<std::vector<const Component*>(const DrawRegistry&)> listed;
    std::function<const void*(const DrawRegistry&)> memory;  // where its list keeps its items
};

// googletest finds this overload by the argument's namespace and uses it to name the row in
// failure messages.
void PrintTo(const ListedKind& kind, std::ostream* out) { *out << kind.name; }

// The registry's lists have different element types; copying them to base pointers lets the tests
// compare them all alike. The copy has storage of its own, so its address says nothing about the
// registry's memory.
template <class T>
std::vector<const Component*> AsComponents(const std::vector<T*>& items) {
    return {items.begin(), items.end()};
}

// The add lambdas spell out Component& because a deduced return type would drop the reference. The
// memory lambdas ask the registry's own list for data(), not the copy made by AsComponents.
const ListedKind c_Kinds[] = {
    {"Renderer", [](GameObject& o) -> Component& { return o.AddComponent<Renderer>(); },
     [](const DrawRegistry& r) { return AsComponents(r.Renderers()); },
     [](const DrawRegistry& r) -> const void* { return r.Renderers().data(); }},
    {"ParticleSystem", [](GameObject& o) -> Component& { return o.AddComponent<ParticleSystem>(); },
     [](const DrawRegistry& r) { return AsComponents(r.ParticleSystems()); },
     [](const DrawRegistry& r) -> const void* { return r.ParticleSystems().data(); }},
    {"TextLabel3D", [](GameObject& o) -> Component& { return o.AddComponent<TextLabel3D>("12"); },
     [](const DrawRegistry& r) { return AsComponents(r.Labels()); },
     [](const DrawRegistry& r) -> const void* { return r.Labels().data(); }},
};

// Gives each test an engine with one empty scene loaded. The scene and its registry are looked up
// anew on each call instead of being kept, because loading another scene changes both.
class DrawRegistryTest : public ::testing::Test {
protected:
    DrawRegistryTest() {
        engine.RegisterScene(0, "Test", [](Scene&) {});
        engine.LoadScene(0);
    }
    Scene& scene() { return *engine.ActiveScene(); }
    const DrawRegistry& registry() { return scene().GetSystem<DrawRegistry>(); }
    GameObject& Make(const char* name, GameObject* parent = nullptr) {
        return scene().CreateObject(name, parent ? &parent->GetTransform() : nullptr);
    }
    // Runs one whole frame, at the end of which deferred destruction is carried out.
    void Frame() { engine.RunFrame(c_Frame); }

    Engine engine;
};

// What takes a listed component out of the lists, and whether that happens only at the end of
// the frame (destroying is deferred).
struct LeaveCase {
    const char* name;
    // Gets every handle a row might need; each row uses one target and leaves the others unnamed.
    std::function<void(Scene&, GameObject& parent, GameObject& object, Component&)> act;
    bool atEndOfFrame;
};

void PrintTo(const LeaveCase& leave, std::ostream* out) { *out << leave.name; }

// The parent rows never touch the component or its object, so they show that a change higher up
// reaches the list. The rows with true only mark their target at first, while DestroyImmediate has
// to empty the entry before it returns.
const LeaveCase c_LeaveCases[] = {
    {"Disabled", [](Scene&, GameObject&, GameObject&, Component& c) { c.SetEnabled(false); }, false},
    {"ObjectDeactivated", [](Scene&, GameObject&, GameObject& o, Component&) { o.SetActive(false); }, false},
    {"ParentDeactivated", [](Scene&, GameObject& p, GameObject&, Component&) { p.SetActive(false); }, false},
    {"ObjectDestroyed", [](Scene& s, GameObject&, GameObject& o, Component&) { s.Destroy(&o); }, true},
    {"ParentDestroyed", [](Scene& s, GameObject& p, GameObject&, Component&) { s.Destroy(&p); }, true},
    {"ComponentDestroyed", [](Scene& s, GameObject&, GameObject&, Component& c) { s.DestroyComponent(&c); }, true},
    {"DestroyedAtOnce", [](Scene& s, GameObject&, GameObject& o, Component&) { s.DestroyImmediate(&o); }, false},
};

// Runs each kind with each way of leaving: 3 kinds times 7 ways make 21 tests.
class DrawRegistryLeaving : public DrawRegistryTest,
                            public ::testing::WithParamInterface<std::tuple<ListedKind, LeaveCase>> {};

TEST_P(DrawRegistryLeaving, AComponentIsListedWhileLiveAndLeavesWhenItStops) {
    const auto& [kind, leave] = GetParam();
    GameObject& parent = Make("Parent");
    GameObject& object = Make("Object", &parent);
    GameObject& other = Make("Other");
    // This component is added first although its object was created last, so the expected order
    // below shows that the list follows the components, not the objects. It also must outlast
    // whatever happens to the other one.
    const Component& stays = kind.add(other);
    Component& component = kind.add(object);
    EXPECT_EQ(kind.listed(registry()), (std::vector<const Component*>{&stays, &component}));

    leave.act(scene(), parent, object, component);
    if (leave.atEndOfFrame) {
        // still listed, but marked: the front end skips it in this frame's drawing
        EXPECT_EQ(kind.listed(registry()).size(), 2u);
        // Has to be asked before the frame runs: afterwards the component is destroyed and the
        // reference must not be used, which is why the checks below name only stays.
        EXPECT_TRUE(component.IsDestroyed());
        Frame();
    }
    EXPECT_EQ(kind.listed(registry()), std::vector<const Component*>{&stays});
    // One more frame must neither bring the component back nor lose the one that stays.
    Frame();
    EXPECT_EQ(kind.listed(registry()), std::vector<const Component*>{&stays});
}

INSTANTIATE_TEST_SUITE_P(KindsAndWays, DrawRegistryLeaving,
                         ::testing::Combine(::testing::ValuesIn(c_Kinds), ::testing::ValuesIn(c_LeaveCases)),
                         [](const auto& info) {
                             // googletest allows only letters, digits and underscores in these
                             // names, so the rows' names must have no spaces. A result is
                             // Renderer_Disabled.
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

class DrawRegistryOrder : public DrawRegistryTest, public ::testing::WithParamInterface<ListedKind> {};

// A pooled effect goes back to its pool (deactivated) and is taken again: it leaves, and comes
// back after the others, which keep their order (later ones draw over earlier ones).
TEST_P(DrawRegistryOrder, APooledObjectLeavesAndComesBackLast) {
    const ListedKind& kind = GetParam();
    GameObject* objects[4];
    const Component* components[4];
    for (int i = 0; i < 4; ++i) {
        objects[i] = &Make("Pooled");
        components[i] = &kind.add(*objects[i]);
    }
    objects[1]->SetActive(false);
    objects[2]->SetActive(false);
    EXPECT_EQ(kind.listed(registry()), (std::vector<const Component*>{components[0], components[3]}));
    // Lets a frame pass while objects 1 and 2 are away; object 0 further down leaves and returns
    // with no frame between. Either way the place in the list must be the last.
    Frame();
    objects[1]->SetActive(true);
    EXPECT_EQ(kind.listed(registry()), (std::vector<const Component*>{components[0], components[3], components[1]}));
    // From 0, 3, 1 the list goes to 3, 1 when object 0 leaves, to 3, 1, 2 when object 2 returns,
    // and to 3, 1, 2, 0 when object 0 does.
    objects[0]->SetActive(false);
    objects[2]->SetActive(true);
    objects[0]->SetActive(true);
    EXPECT_EQ(kind.listed(registry()),
              (std::vector<const Component*>{components[3], components[1], components[2], components[0]}));
}

// Many come and go in one frame, in any order: each is listed once, the living ones only.
TEST_P(DrawRegistryOrder, ComingAndGoingManyTimesListsEachLiveOneOnce) {
    const ListedKind& kind = GetParam();
    std::vector<GameObject*> objects;
    std::vector<const Component*> components;
    for (int i = 0; i < 12; ++i) {
        objects.push_back(&Make("Many"));
        components.push_back(&kind.add(*objects.back()));
    }
    // The rounds start at 0, 1, 2, 0 and 1 and step by 3, so objects whose index leaves remainder
    // 0 or 1 are switched twice and end active, and those with remainder 2 are switched once and
    // end inactive. That leaves 8 of the 12 listed.
    for (int round = 0; round < 5; ++round)
        for (size_t i = round % 3; i < objects.size(); i += 3) objects[i]->SetActive(!objects[i]->ActiveSelf());
    std::vector<const Component*> expected;
    for (size_t i = 0; i < objects.size(); ++i)
        if (objects[i]->ActiveSelf()) expected.push_back(components[i]);
    std::vector<const Component*> listed = kind.listed(registry());
    // Order is not the point here, so both sides are sorted by address. A component listed twice
    // would still show as an extra item.
    std::sort(listed.begin(), listed.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(listed, expected);
}

// Effects taken from pools and given back frame after frame: once the lists have held the most
// there were at once, they keep their memory (no allocation in a steady frame).
TEST_P(DrawRegistryOrder, ASteadyComingAndGoingKeepsTheListsMemory) {
    const ListedKind& kind = GetParam();
    std::vector<GameObject*> objects;
    for (int i = 0; i < 40; ++i) {
        objects.push_back(&Make("Pooled"));
        kind.add(*objects.back());
    }
    // Taken with all 40 live, which is the most there will be, so the list has no reason to grow
    // after this.
    const void* before = kind.memory(registry());
    for (int frame = 0; frame < 120; ++frame) {
        // Ten different objects each frame, since i * 3 reaches only 27, below 40. Frame 0 takes
        // 0, 3, up to 27 and frame 1 takes 7, 10, up to 34, so the gaps move through the whole
        // list.
        for (int i = 0; i < 10; ++i) objects[(frame * 7 + i * 3) % objects.size()]->SetActive(false);
        Frame();
        // Thirty of the forty are active already; if switching those on again listed them twice,
        // the size below would exceed 40.
        for (GameObject* object : objects) object->SetActive(true);
        EXPECT_EQ(kind.listed(registry()).size(), objects.size());
    }
    EXPECT_EQ(kind.memory(registry()), before);
}

INSTANTIATE_TEST_SUITE_P(Kinds, DrawRegistryOrder, ::testing::ValuesIn(c_Kinds),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DrawRegistryTest, NothingOfAnInactiveObjectOrATemplateIsListed) {
    GameObject& sleeping = Make("Sleeping");
    // Put to sleep before it gets its components, so they are added without ever having been live.
    sleeping.SetActive(false);
    sleeping.AddComponent<Renderer>();
    sleeping.AddComponent<ParticleSystem>();
    engine.GetResources().RegisterTemplate("Effects/Number", [](GameObject& root) {
        root.AddComponent<TextLabel3D>("7");
        root.AddComponent<Renderer>();
    });
    // Loading gives the template's own object, which has both components but must stay out of the
    // scene's lists.
    GameObject* original = engine.GetResources().Load("Effects/Number");
    ASSERT_NE(original, nullptr);
    EXPECT_TRUE(registry().Renderers().empty());
    EXPECT_TRUE(registry().ParticleSystems().empty());
    EXPECT_TRUE(registry().Labels().empty());

    GameObject* copy = engine.GetResources().Instantiate(*original, scene());
    ASSERT_NE(copy, nullptr);
    // Comparing the whole list, not just looking for the copy, also shows that the template's
    // label did not slip in.
    EXPECT_EQ(registry().Labels(), std::vector<TextLabel3D*>{copy->GetComponent<TextLabel3D>()});
    EXPECT_EQ(registry().Renderers(), std::vector<Renderer*>{copy->GetComponent<Renderer>()});
}

TEST_F(DrawRegistryTest, AnotherSceneStartsWithItsOwnLists) {
    Make("Old").AddComponent<Renderer>();
    ASSERT_EQ(registry().Renderers().size(), 1u);
    // The new scene adds a different kind from the old one, so a list carried over would show up
    // as a renderer that should not be there.
    engine.RegisterScene(1, "Next", [](Scene& s) { s.CreateObject("New").AddComponent<ParticleSystem>(); });
    engine.LoadScene(1);
    // Read with no frame run since LoadScene, so the change of scene must be complete when that
    // call returns.
    EXPECT_TRUE(registry().Renderers().empty());
    ASSERT_EQ(registry().ParticleSystems().size(), 1u);
    EXPECT_EQ(registry().ParticleSystems()[0]->GetGameObject().Name(), "New");
}

// A renderer draws the mesh of its object's first live mesh holder, whichever came first.
struct HolderCase {
    const char* name;
    // builds the object; answers the holder the renderer should draw (null: none)
    std::function<MeshHolder*(GameObject&, Renderer*&)> build;
};

void PrintTo(const HolderCase& pairing, std::ostream* out) { *out << pairing.name; }

// The rows vary the order of adding, which components are live at the end, and what was switched
// off and on along the way. Only the final state should decide the answer.
const HolderCase c_HolderCases[] = {
    {"HolderFirst",
     [](GameObject& o, Renderer*& r) {
         auto* h = &o.AddComponent<MeshHolder>("Cube");
         r = &o.AddComponent<Renderer>();
         return h;
     }},
    {"RendererFirst",
     [](GameObject& o, Renderer*& r) {
         r = &o.AddComponent<Renderer>();
         return &o.AddComponent<MeshHolder>("Cube");
     }},
    {"NoHolder",
     [](GameObject& o, Renderer*& r) -> MeshHolder* {
         r = &o.AddComponent<Renderer>();
         return nullptr;
     }},
    {"HolderDisabled",
     [](GameObject& o, Renderer*& r) -> MeshHolder* {
         r = &o.AddComponent<Renderer>();
         o.AddComponent<MeshHolder>("Cube").SetEnabled(false);
         return nullptr;
     }},
    {"SecondHolderWhenTheFirstIsDisabled",
     [](GameObject& o, Renderer*& r) {
         r = &o.AddComponent<Renderer>();
         auto& first = o.AddComponent<MeshHolder>("Cube");
         auto* second = &o.AddComponent<MeshHolder>("Sphere");
         // Disabled only after both holders and the renderer exist, so a pairing with the first
         // holder must not stick.
         first.SetEnabled(false);
         return second;
     }},
    {"HolderEnabledAgain",
     [](GameObject& o, Renderer*& r) {
         auto* h = &o.AddComponent<MeshHolder>("Cube");
         r = &o.AddComponent<Renderer>();
         h->SetEnabled(false);
         h->SetEnabled(true);
         return h;
     }},
    {"RendererEnabledAgain",
     [](GameObject& o, Renderer*& r) {
         auto* h = &o.AddComponent<MeshHolder>("Cube");
         r = &o.AddComponent<Renderer>();
         r->SetEnabled(false);
         r->SetEnabled(true);
         return h;
     }},
    {"ObjectReactivated",
     [](GameObject& o, Renderer*& r) {
         r = &o.AddComponent<Renderer>();
         auto* h = &o.AddComponent<MeshHolder>("Cube");
         o.SetActive(false);
         o.SetActive(true);
         return h;
     }},
    {"HolderDestroyed",
     [](GameObject& o, Renderer*& r) -> MeshHolder* {
         r = &o.AddComponent<Renderer>();
         o.GetScene().DestroyComponent(&o.AddComponent<MeshHolder>("Cube"));
         // DestroyComponent only marks the holder; this carries the destruction out now, without
         // running a frame.
         o.GetScene().ProcessDestroyed();
         return nullptr;
     }},
};

class RendererHolder : public DrawRegistryTest, public ::testing::WithParamInterface<HolderCase> {};

TEST_P(RendererHolder, TheRendererDrawsItsObjectsFirstLiveMeshHolder) {
    Renderer* renderer = nullptr;
    GameObject& object = Make("Model");
    MeshHolder* expected = GetParam().build(object, renderer);
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->Holder(), expected);
    // built asleep and woken at the end of the build, the same pairing holds
    Renderer* built = nullptr;
    // Until EndBuild the row's SetEnabled and SetActive calls act on components that are still
    // asleep, so the pairing must come out right on waking, not from the single steps.
    scene().BeginBuild();
    GameObject& copy = Make("Built");
    MeshHolder* builtExpected = GetParam().build(copy, built);
    scene().EndBuild();
    // The two runs make different holder objects, so only null against not null can be compared.
    // It guards against a row that answers differently in the two runs.
    const bool sameKind = (builtExpected == nullptr) == (expected == nullptr);
    EXPECT_TRUE(sameKind);
    EXPECT_EQ(built->Holder(), builtExpected);
}

INSTANTIATE_TEST_SUITE_P(Pairings, RendererHolder, ::testing::ValuesIn(c_HolderCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DrawRegistryTest, ARendererThatStopsLetsGoOfItsHolder) {
    GameObject& object = Make("Model");
    auto& holder = object.AddComponent<MeshHolder>("Cube");
    auto& renderer = object.AddComponent<Renderer>();
    ASSERT_EQ(renderer.Holder(), &holder);
    // The holder is still attached, but a renderer that isn't live must report none, and must find
    // it again on waking.
    object.SetActive(false);
    EXPECT_EQ(renderer.Holder(), nullptr);
    object.SetActive(true);
    EXPECT_EQ(renderer.Holder(), &holder);
    // Now the other way round: the renderer stays live and loses its holder, which must show at
    // once.
    holder.SetEnabled(false);
    EXPECT_EQ(renderer.Holder(), nullptr);
}

}  // namespace

// Nodes: hierarchy, finding, sibling order, rectangles and anchors, world positions, cloning, destroying.
#include <gtest/gtest.h>

#include "engine/backend/headless/headless_host.h"
#include "engine/platform/log.h"
#include "engine/scene/node_ref.h"
#include "engine/scene/transform_extension.h"
#include "engine/scene/widgets.h"

namespace wg {
namespace {

// Builds small trees under a headless host's root and checks how nodes are found, ordered, placed,
// copied and destroyed. Destruction has two stages that several tests rely on: Destroy hides a
// node from searches, child counts and references at once, and a later Step frees it. Layout
// checks need no step, since positions and sizes are worked out from the parents when asked for.
// The Lifecycle component writes its callbacks to a log so that their order can be compared as a
// whole.
TEST(Nodes, FindSearchesTheLiveSceneSkippingInactiveAndDestroyedNodes) {
  HeadlessHost host;
  Node* a = host.Root().AddChild("A");
  Node* b = a->AddChild("B");
  b->AddChild("Target");
  Node* hidden = host.Root().AddChild("Hidden");
  hidden->AddChild("Secret");
  hidden->SetActive(false);
  EXPECT_NE(Node::Find("Target"), nullptr);
  // Secret is itself active; its switched-off parent is what hides it.
  EXPECT_EQ(Node::Find("Secret"), nullptr);
  EXPECT_EQ(a->FindDescendant("B/Target"), b->FindChild("Target"));
  EXPECT_EQ(a->FindDescendant("B/Nothing"), nullptr);
  b->Destroy();
  EXPECT_EQ(Node::Find("Target"), nullptr);
  EXPECT_EQ(a->ChildCount(), 0u);
  host.Step();
}

TEST(Nodes, SiblingOrderCanBeChanged) {
  HeadlessHost host;
  Node* p = host.Root().AddChild("P");
  Node* x = p->AddChild("X");
  Node* y = p->AddChild("Y");
  Node* z = p->AddChild("Z");
  // X Y Z becomes Z X Y here, then Z Y X once X goes last.
  z->SetAsFirstSibling();
  x->SetAsLastSibling();
  EXPECT_EQ(p->Child(0), z);
  EXPECT_EQ(p->Child(1), y);
  EXPECT_EQ(p->Child(2), x);
  EXPECT_EQ(x->SiblingIndex(), 2);
}

TEST(Nodes, PositionsFollowParentsScaleRotationAnchorsAndPivots) {
  HeadlessHost host;  // canvas 1080 × 1920
  Node* p = host.Root().AddChild("P");
  p->SetLocalPosition({100, 0});
  p->SetLocalScale(2.0f);
  p->SetLocalRotation(90);
  Node* c = p->AddChild("C");
  c->SetLocalPosition({10, 0});
  // The parent's scale makes (10, 0) into (20, 0), its quarter turn makes that (0, 20), and its
  // position adds (100, 0).
  EXPECT_NEAR(c->LayoutPosition().x, 100, 1e-3);
  EXPECT_NEAR(c->LayoutPosition().y, 20, 1e-3);
  EXPECT_NEAR(c->WorldPosition().x, 1.0f, 1e-5);
  c->SetLayoutPosition({100, 100});
  // The inverse path: (100, 100) less the parent's position is (0, 100), turned back (100, 0), and
  // halved by the scale (50, 0).
  EXPECT_NEAR(c->LocalPosition().x, 50, 1e-3);

  Node* corner = host.Root().AddChild("Corner");
  corner->SetAnchor({0, 1});
  corner->SetPivot({0, 1});
  corner->SetSize({100, 50});
  EXPECT_NEAR(corner->LayoutPosition().x, -540, 1e-3);
  EXPECT_NEAR(corner->LayoutPosition().y, 960, 1e-3);
  Node* fill = corner->AddChild("Fill");
  fill->Stretch(10, 10, 5, 5);
  // The margins come off the parent's 100 × 50: 100 - 10 - 10 = 80 wide and 50 - 5 - 5 = 40 high.
  EXPECT_NEAR(fill->Size().x, 80, 1e-3);
  EXPECT_NEAR(fill->Size().y, 40, 1e-3);
  EXPECT_TRUE(fill->ContainsLayoutPoint({-540 + 50, 960 - 25}));
  // Five units in from the corner's left edge is still within the 10-unit margin, so outside the
  // fill.
  EXPECT_FALSE(fill->ContainsLayoutPoint({-540 + 5, 960 - 25}));
}

TEST(Nodes, InstantiateElementResetsTheCopyAndHandlesMissingArguments) {
  HeadlessHost host;
  Node templ("Tile");
  templ.SetLocalPosition({40, 40});
  templ.SetLocalScale(3.0f);
  templ.SetActive(false);
  Node* parent = host.Root().AddChild("Parent");
  Node* copy = TransformExtension::InstantiateElement(parent, &templ);
  EXPECT_EQ(copy->Parent(), parent);
  EXPECT_EQ(copy->LocalPosition(), Vector2(0, 0));
  EXPECT_EQ(copy->LocalScale(), Vector2(1, 1));
  EXPECT_TRUE(copy->ActiveSelf());
  LogCapture log;
  // A null template gives null without an error, whereas the null parent below is logged and the
  // copy still made, under the root.
  EXPECT_EQ(TransformExtension::InstantiateElement(parent, static_cast<const Node*>(nullptr)), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  Node* orphan = TransformExtension::InstantiateElement(nullptr, &templ);
  EXPECT_EQ(orphan->Parent(), &host.Root());
  EXPECT_TRUE(log.Contains(
      LogLevel::Error,
      "Error: Trying to instantiate an element with a null parent. It will instantiate at the root of hierarchy"));
}

// The log belongs to the test and must outlive the component, which writes to it until OnDestroy.
struct Lifecycle : Component {
  std::vector<std::string>* log;
  explicit Lifecycle(std::vector<std::string>* l) : log(l) {}
  void Awake() override { log->push_back("Awake"); }
  void OnEnable() override { log->push_back("OnEnable"); }
  void Start() override { log->push_back("Start"); }
  void Update(float) override { log->push_back("Update"); }
  void OnDisable() override { log->push_back("OnDisable"); }
  void OnDestroy() override { log->push_back("OnDestroy"); }
};

TEST(Nodes, ComponentLifecycleFollowsActivationAndDestruction) {
  HeadlessHost host;
  std::vector<std::string> log;
  Node* n = host.Root().AddChild("N");
  n->AddComponent<Lifecycle>(&log);
  host.Step();
  n->SetActive(false);
  host.Step();
  n->SetActive(true);
  host.Step();
  n->Destroy();
  host.Step();
  // The step while switched off adds nothing, and switching back on repeats OnEnable but neither
  // Awake nor Start.
  EXPECT_EQ(log, (std::vector<std::string>{"Awake", "OnEnable", "Start", "Update", "OnDisable", "OnEnable", "Update",
                                           "OnDisable", "OnDestroy"}));
}

TEST(NodeRef, ReadsNullFromTheDestroyOnAndAfterTheNodeIsFreed) {
  HeadlessHost host;
  Node* node = host.Root().AddChild("Target");
  const NodeRef ref(node);
  EXPECT_EQ(ref.Get(), node);
  node->Destroy();
  EXPECT_EQ(ref.Get(), nullptr);  // still allocated this frame
  host.Step();
  // The variable node dangles from here on, so only the reference may be asked.
  EXPECT_EQ(ref.Get(), nullptr);  // freed
  EXPECT_EQ(NodeRef().Get(), nullptr);
}

}  // namespace
}  // namespace wg

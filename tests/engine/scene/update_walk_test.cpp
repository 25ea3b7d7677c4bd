// The frame's update walk: a node is updated only while it and every ancestor are active, as seen at its turn,
// even when an update earlier in the same walk switches a node, or moves one, elsewhere in the tree.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/backend/headless/headless_host.h"

namespace wg {
namespace {

// Logs its node's name on each update and runs its action, if any, on the first.
struct Logged : Component {
  std::vector<std::string>* log;
  std::function<void()> action;
  Logged(std::vector<std::string>* l, std::function<void()> a) : log(l), action(std::move(a)) {}
  void Update(float) override {
    log->push_back(GetNode()->Name());
    if (action) std::exchange(action, nullptr)();
  }
};

// Root children A (A1, A2 under it), B (B1 under it), each logging, and X switched off; `first` runs in A1's first
// update.
struct Tree {
  HeadlessHost host;
  std::vector<std::string> log;
  Node* a = host.Root().AddChild("A");
  Node* a1 = a->AddChild("A1");
  Node* a2 = a->AddChild("A2");
  Node* b = host.Root().AddChild("B");
  Node* b1 = b->AddChild("B1");
  Node* x = host.Root().AddChild("X");
  explicit Tree(const std::function<void(Tree&)>& first) {
    x->SetActive(false);
    for (Node* n : {a, a2, b, b1}) n->AddComponent<Logged>(&log, nullptr);
    a1->AddComponent<Logged>(&log, [this, first] { first(*this); });
  }
  std::vector<std::string> Frame() {
    log.clear();
    host.Step();
    return log;
  }
};

TEST(UpdateWalk, ASwitchOrAMoveDuringTheWalkCountsForTheNodesNotYetUpdated) {
  using Names = std::vector<std::string>;
  const struct {
    const char* what;
    std::function<void(Tree&)> first;
    Names firstFrame;
    Names nextFrame;
  } cases[] = {
      {"nothing changes", [](Tree&) {}, {"A", "A1", "A2", "B", "B1"}, {"A", "A1", "A2", "B", "B1"}},
      {"its parent switched off", [](Tree& t) { t.a->SetActive(false); }, {"A", "A1", "B", "B1"}, {"B", "B1"}},
      {"a later subtree switched off", [](Tree& t) { t.b->SetActive(false); }, {"A", "A1", "A2"}, {"A", "A1", "A2"}},
      {"a later node switched back on",
       [](Tree& t) {
         t.b1->SetActive(false);
         t.b1->SetActive(true);
       },
       {"A", "A1", "A2", "B", "B1"},
       {"A", "A1", "A2", "B", "B1"}},
      {"a later node moved under a switched-off one",
       [](Tree& t) {
         t.a2->SetActive(false);
         t.b1->SetParent(t.a2);
       },
       {"A", "A1", "B"},
       {"A", "A1", "B"}},
      {"its sibling moved under a switched-off node",
       [](Tree& t) { t.a2->SetParent(t.x); },
       {"A", "A1", "B", "B1"},
       {"A", "A1", "B", "B1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Tree tree(c.first);
    EXPECT_EQ(tree.Frame(), c.firstFrame);
    EXPECT_EQ(tree.Frame(), c.nextFrame);
  }
}

}  // namespace
}  // namespace wg

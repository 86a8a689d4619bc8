// A table of components built by hand with every part wired, or with one part left
// out: each case is built in one batch (as a builder builds), woken, started and
// then reached by `poke`, the events and frames that would drive it, and by its
// `callers`, what other components call on it. A wired one runs; one with a part
// left out logs that part once by object, component and name, stays disabled,
// never starts, and its callers reach no missing part.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/scene/component.h"
#include "../engine/test_engine.h"

namespace testing_support {

// Sets a part unless it is the one the case leaves out.
template <typename T, typename V>
void Wire(T*& part, V* value, const char* name, const std::string& missing) {
  part = missing == name ? nullptr : value;
}

struct PartsCase {
  const char* line;     // the error expected, or empty when every part is wired
  const char* missing;  // the part left out
  // Builds the component to check, leaving `missing` out.
  std::function<engine::Component*(engine::Scene&, const std::string& missing)> build;
  // What other components call on it, wired or not (optional).
  std::function<void(engine::Component&, TestEngine&)> callers = {};
};

inline void CheckPartsTable(const std::vector<PartsCase>& cases, const std::function<void(TestEngine&)>& poke) {
  for (const PartsCase& c : cases) {
    SCOPED_TRACE(std::string(c.missing) + " " + c.line);
    TestEngine t;
    engine::LogCapture log;
    t->scene.BeginBatch();
    engine::Component* component = c.build(t->scene, c.missing);
    t->scene.EndBatch();
    t->Frame(1.0f / 60);
    poke(t);
    if (c.callers) c.callers(*component, t);
    const std::string line = c.line;
    if (line.empty()) {
      EXPECT_TRUE(component->isActiveAndEnabled());
      EXPECT_TRUE(component->IsStarted());
      EXPECT_FALSE(log.Contains("is missing its part"));
      continue;
    }
    EXPECT_TRUE(log.Contains(line)) << "the object, the component and the part are named";
    int errors = 0;
    for (const std::string& l : log.Lines()) errors += l.find("is missing its part") != std::string::npos;
    EXPECT_EQ(errors, 1) << "one line, once, for the one part left out";
    EXPECT_FALSE(component->enabled()) << "a half-wired component does not run";
    EXPECT_FALSE(component->IsStarted());
  }
}

}  // namespace testing_support

// A table of components for the checks of their parts: each case builds one
// component fully wired, or with one part left out, wakes it the way the game does
// and tells whether it then did what it is for.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>

#include "engine/core/log.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "../engine/test_engine.h"

namespace testing_support {

struct Woken {
  engine::Component* component = nullptr;
  bool ran = false;  // it did what it is for
};

struct WakePartsCase {
  const char* object;
  const char* component;
  const char* part;  // the part the second run leaves out
  bool hidden;       // a window that starts hidden
  std::function<Woken(engine::Engine&, bool wired)> wake;
};

// Component T on a new object `name` under `parent` (none: a root).
template <typename T>
T* On(engine::Scene& s, const char* name, engine::GameObject* parent = nullptr) {
  return s.CreateObject(name, parent)->AddComponent<T>();
}

// Component T on a new hidden root `name`, as a window is built: it wakes when first shown.
template <typename T>
T* OnHidden(engine::Scene& s, const char* name) {
  engine::GameObject* o = s.CreateObject(name);
  o->SetActive(false);
  return o->AddComponent<T>();
}

// Wired, each case runs and logs no missing part. Without its part it logs
// "<object>: <Component> is missing its part <part>", does not run, stays disabled
// and, when it starts hidden, never shows.
inline void ExpectPartsChecked(std::initializer_list<WakePartsCase> cases) {
  for (const WakePartsCase& c : cases) {
    SCOPED_TRACE(c.component);
    for (bool wired : {true, false}) {
      SCOPED_TRACE(wired ? "wired" : std::string("without ") + c.part);
      TestEngine t;
      engine::LogCapture log;
      const Woken w = c.wake(*t, wired);
      ASSERT_NE(w.component, nullptr);
      if (wired) {
        EXPECT_TRUE(w.ran);
        EXPECT_TRUE(w.component->enabled());
        EXPECT_FALSE(log.Contains("is missing its part"));
      } else {
        EXPECT_FALSE(w.ran);
        EXPECT_TRUE(log.Contains(std::string(c.object) + ": " + c.component + " is missing its part " + c.part));
        int named = 0;
        for (const std::string& line : log.Lines()) named += line.find("is missing its part") != std::string::npos;
        EXPECT_EQ(named, 1) << "only the missing part is named";
        EXPECT_FALSE(w.component->enabled()) << "a half-wired component does not run";
        if (c.hidden) {
          EXPECT_FALSE(w.component->gameObject().activeSelf()) << "a half-wired window never shows";
        }
      }
    }
  }
}

}  // namespace testing_support

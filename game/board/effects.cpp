/*
 * Describes four short effects as data and turns such a description into a pool template.
 * EffectPrefab builds an optional centre picture and numbered particles as children, an animator
 * to move them and a timer that ends the showing.
 */
#include "game/board/effects.h"

#include "engine/anim/animator.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "game/core/pooling_system.h"

namespace purrlox {

EffectLook DropEffect() { return {"DropCat", "anim/effect_drop", "art/ui/dust", 4, 0.6f, "", 0, 0.45f}; }

// Six stars, p0 to p5, and one centre sparkle "c" make seven children; an empty flash, as in
// DropEffect, leaves the centre out.
EffectLook MergeEffect() {
  return {"MergeCat", "anim/effect_merge", "art/ui/star", 6, 0.55f, "art/ui/sparkle", 0.9f, 0.6f};
}

EffectLook UnlockEffect() {
  return {"UnlockCat", "anim/effect_unlock", "art/ui/sparkle", 5, 0.5f, "art/ui/star", 0.8f, 0.6f};
}

EffectLook CoinEffect() { return {"CollectCoin", "anim/effect_coin", "art/ui/coin", 5, 0.45f, "", 0, 0.55f}; }

namespace {
void AddParticle(engine::GameObject& root, const std::string& name, const std::string& sprite, float size) {
  engine::GameObject* p = root.scene().CreateObject(name, &root);
  auto* r = p->AddComponent<engine::SpriteRenderer>();
  r->sprite = sprite;
  r->size = {size, size};
  r->sortingLayer = engine::SortingLayer::Effects;
  // Start invisible: the animator's first pose shows the particles.
  r->color.a = 0;
}
}  // namespace

std::shared_ptr<engine::Prefab> EffectPrefab(const EffectLook& look) {
  // The builder captures look by value, because it runs later, when the caller's EffectLook may no
  // longer exist.
  return std::make_shared<engine::Prefab>(engine::Prefab{look.name, [look](engine::GameObject& o) {
    if (!look.flash.empty()) AddParticle(o, "c", look.flash, look.flashSize);
    for (int i = 0; i < look.count; ++i) AddParticle(o, "p" + std::to_string(i), look.particle, look.particleSize);
    o.AddComponent<engine::Animator>()->controllerName = look.controller;
    auto* timer = o.AddComponent<AutoDestroy>();
    timer->timeToDestroy = look.seconds;
    timer->isDeactive = true;
  }});
}

}  // namespace purrlox

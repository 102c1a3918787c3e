/*
 * Shows a panel with a centred text and lets it time itself out. The label is a child of the panel
 * and the timer runs on the panel, so both leave with it; a caller must not use the returned
 * pointer beyond `lifetime`.
 */
#include "ui/MessagePlate.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/text/Label.h"
#include "ui/Effect.h"

using namespace engine;

Node* showMessagePlate(Node* layer, const std::string& text, const Color3B& color, const Vec2& position, int z,
                       float lifetime, const Vec2& anchor) {
    if (!layer) return nullptr;
    Effect* plate = Effect::create("reward_bg.png");
    // The plate keeps its time also over a paused screen (an offer, the fail screen).
    plate->setRunsWhilePaused(true);
    plate->setAnchorPoint(anchor);
    plate->setPosition(position);
    layer->addChild(plate, z);
    Label* label = Label::create(text, "MarkerFelt-Thin", 36);
    label->setColor(color);
    label->setAnchorPoint({0.5f, 0.5f});
    // Measured in the panel's own space, not the layer's.
    label->setPosition(298, 39);
    plate->addChild(label);
    plate->runAction(
        Sequence::create({DelayTime::create(lifetime), CallFunc::create([plate] { plate->CallBack_Effect(); })}));
    return plate;
}

/*
 * Paints a dark sheet over the 960 by 640 screen and cuts a clear hole in the shape of a sprite
 * frame, by blending that frame into an off-screen texture.
 */
#include "hud/TutorialShade.h"

#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

using namespace engine;

void drawTutorialShade(Node* layer, const std::string& frame, const Vec2& point) {
    if (!layer) return;
    // A new shade replaces the old one; two together would darken the screen twice and cover each
    // other's windows.
    layer->removeChildByTag(kTutorialShadeTag, true);
    RenderTexture* shade = RenderTexture::create(960, 640);
    shade->setPosition(480, 320);
    layer->addChild(shade, kTutorialShadeZ, kTutorialShadeTag);

    Sprite* window = Sprite::createWithSpriteFrameName(frame);
    window->setPosition(point);
    if (Texture2D* t = window->getTexture()) t->setAliasTexParameters();
    // Where the frame is opaque the shade's alpha goes to zero: a clear window.
    window->setBlendFunc({BlendFactor::Zero, BlendFactor::OneMinusSrcAlpha});
    // Starts from black at alpha 0.8, which the window then scales down: an opaque pixel leaves 0,
    // a half-transparent one 0.4.
    shade->beginWithClear(0, 0, 0, 0.8f);
    shade->visitInto(window);
    shade->end();
    shade->getSprite()->setBlendFunc(BlendFunc::ALPHA_NON_PREMULTIPLIED);
}

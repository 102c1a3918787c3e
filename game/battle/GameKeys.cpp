// A keyboard's play keys in the battle: the skills on 1, 2, 3 in the order of the shop's items
// (fireball, screen bomb, ice), the carried guns on Q and E and on the wheel.
#include "app/GameGlobals.h"
#include "battle/Game.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"

using namespace engine;

bool Game::keyPressed(char key) {
    Director& d = Director::getInstance();
    if (key == 'q' || key == 'e') {
        if (d.isPaused()) return true;
        Node* arrows = getChildByTag(kArrowMenuTag);
        if (Node* arrow = arrows ? arrows->getChildByTag(key == 'q' ? kLeftArrowTag : kRightArrowTag) : nullptr)
            menuCallback(arrow);
        return true;
    }
    if (key < '1' || key > '3') return false;
    // As a tap on the button would, except where a tap does something else: a talk to close, the
    // fireball lesson (it teaches the drag from the button), a tutorial step that takes no touches.
    if (d.isPaused() || bGameEnd || bIntroPending || bTeachFireball || !isTouchEnabled()) return true;
    Sprite* button = key == '1' ? pBomb2Icon : key == '2' ? pBomb1Icon : pBomb3Icon;
    if (!button) return true;
    const bool aiming = bAimFireball;
    useSkillAt(button->getPosition());
    if (!aiming && bAimFireball) bAimByKey = true;
    return true;
}

bool Game::wheelMoved(int notches) {
    // Away from the player is the previous gun, as Q; towards is the next, as E.
    keyPressed(notches > 0 ? 'q' : 'e');
    return true;
}

#include "menus/TypeScene.h"

#include "battle/Loading.h"

engine::Scene* TypeScene::scene() { return Loading::scene(); }

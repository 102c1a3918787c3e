#include "menus/SelectLevelScene.h"

#include "battle/Loading.h"

engine::Scene* SelectLevelScene::scene() { return Loading::scene(); }

#include "shops/ShopScene1.h"

#include "battle/Loading.h"

engine::Scene* ShopScene1::scene() { return Loading::scene(); }

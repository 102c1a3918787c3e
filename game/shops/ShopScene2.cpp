#include "shops/ShopScene2.h"

#include "battle/Loading.h"

engine::Scene* ShopScene2::scene() { return Loading::scene(); }

// The two engine services every scene of the game reaches for, under short names: the saved
// settings and the notification centre.
#pragma once

#include "engine/scene/NotificationCenter.h"
#include "engine/storage/SettingsStore.h"

inline engine::SettingsStore& store() { return engine::SettingsStore::getInstance(); }
inline engine::NotificationCenter& notifications() { return engine::NotificationCenter::getInstance(); }

/*
 * Keeps one process-wide pointer to the application object constructed last, cleared when that
 * object is destroyed.
 */
#include "engine/platform/Application.h"

namespace engine {

namespace {
Application* current = nullptr;
}

Application::Application() { current = this; }

Application::~Application() {
    if (current == this) current = nullptr;
}

Application* Application::getInstance() { return current; }

}  // namespace engine

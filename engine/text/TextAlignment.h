// How the lines of a boxed text label sit in the box width.
#pragma once

namespace engine {

enum class TextAlignment { Left, Center, Right };

}  // namespace engine

// One fire-and-forget call into the Java part of the app: a void instance method of a Java
// singleton, with text arguments. The singleton and the method are looked up again on every
// call; a missing class, getter or method skips the call without a word to the game.
#pragma once

#include <initializer_list>

class JavaSingleton {
public:
    // Gets the instance from the static `getter` ("()Ljava/lang/Object;") of `className`, then
    // calls `method` with `signature` on it, passing each text as a Java string.
    static void callVoid(const char* className, const char* getter, const char* method, const char* signature,
                         std::initializer_list<const char*> texts = {});
};

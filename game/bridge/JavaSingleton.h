// One fire-and-forget call into the Java part of the app: a void instance method of a Java
// singleton, with text arguments. The singleton and the method are looked up again on every
// call; a missing class, getter or method skips the call without a word to the game.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

class JavaSingleton {
public:
    // One call as the game made it, before any lookup: what a test sees without a Java VM.
    struct Call {
        std::string className, getter, method, signature;
        std::vector<std::string> texts;
    };
    using CallObserver = std::function<void(const Call&)>;
    // Tells `observer` of every later call (an empty one stops it); returns the previous one.
    static CallObserver setCallObserver(CallObserver observer);

    // Gets the instance from the static `getter` ("()Ljava/lang/Object;") of `className`, then
    // calls `method` with `signature` on it, passing each text as a Java string.
    static void callVoid(const char* className, const char* getter, const char* method, const char* signature,
                         std::initializer_list<const char*> texts = {});
};

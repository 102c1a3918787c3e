// A particle emitter loaded from a plist description. Particles live in the emitter's own space
// (they move with it), are drawn as textured squares centred on their position, and are
// updated every frame while the emitter is in the running scene.
//
// The description is an XML plist dictionary; numbers may be <real> or <integer>:
//   duration                  seconds the emitter emits; -1 emits forever
//   emissionRate              particles per second
//   maxParticles              most particles alive at once
//   particleLifespan(+Variance)            seconds a particle lives
//   speed(+Variance)                       points per second at birth
//   angle(+Variance)                       direction at birth, degrees counter-clockwise from +x
//   gravityx, gravityy                     acceleration, points per second squared
//   sourcePositionVariancex, ...y          birth position spread around the emitter's origin
//   startParticleSize(+Variance)           diameter in points at birth
//   finishParticleSize(+Variance)          diameter in points at death
//   startColorRed/Green/Blue/Alpha         colour 0..1 at birth,
//     startColorVarianceRed/Green/Blue/Alpha
//   finishColorRed/Green/Blue/Alpha        colour 0..1 at death,
//     finishColorVarianceRed/Green/Blue/Alpha
//   blendAdditive             <true/>: additive blending; otherwise normal alpha blending
//   textureFileName           the particle picture, in the folder of the plist
// A value with a variance v is picked uniformly in [value - v, value + v]. Sizes and colours
// move linearly from their birth value to their death value over the particle's life.
// Missing keys read as 0 (false); a missing or malformed file logs one line and gives an emitter
// that never emits. A missing picture (logged by the texture cache) leaves the particles
// undrawn. Randomness comes from the emitter's own seeded generator, so a run is repeatable.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace engine {

class Texture2D;
class Value;

class ParticleSystem : public Node {
public:
    static constexpr float kDurationInfinity = -1;

    // `plistFile` is a resource name or a full path.
    static ParticleSystem* create(const std::string& plistFile);
    bool init(const std::string& plistFile);

    // Removes the emitter from its parent once it has stopped and its last particle died.
    void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }
    bool isAutoRemoveOnFinish() const { return autoRemove_; }
    // Stops emitting; particles alive live out their lives.
    void stopSystem();
    // Kills every particle and starts emitting again from the beginning.
    void resetSystem();
    bool isActive() const { return active_; }
    size_t getParticleCount() const { return particles_.size(); }
    // Restarts the random sequence (tests, replays).
    void setRandomSeed(uint32_t seed) { random_.seed(seed); }

    float getDuration() const { return duration_; }
    float getEmissionRate() const { return emissionRate_; }
    size_t getTotalParticles() const { return maxParticles_; }
    Texture2D* getTexture() const { return texture_.get(); }
    const BlendFunc& getBlendFunc() const { return blend_; }

    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& world, const VisitState& state) override;

protected:
    ParticleSystem() = default;

private:
    struct Particle {
        Vec2 position, velocity;
        Color4F color, deltaColor;  // per second
        float size = 0, deltaSize = 0;
        float life = 0;
    };
    // A value with its variance.
    struct Ranged {
        float value = 0, variance = 0;
    };
    void readDescription(const Value& d);
    void emit();
    // value + variance * uniform(-1, 1).
    float pick(const Ranged& r);

    Ranged life_, speed_, angle_, startSize_, finishSize_;
    Ranged startColor_[4], finishColor_[4];
    Vec2 gravity_, positionVariance_;
    float duration_ = 0;
    float emissionRate_ = 0;
    size_t maxParticles_ = 0;
    BlendFunc blend_ = BlendFunc::ALPHA_NON_PREMULTIPLIED;
    RefPtr<Texture2D> texture_;
    bool hasTextureName_ = false;

    std::vector<Particle> particles_;
    std::vector<Vertex> vertices_;  // the last frame's quads, reused
    std::mt19937 random_{20121221u};
    float elapsed_ = 0;
    float emitDebt_ = 0;  // particles owed to the emission rate
    bool active_ = false;
    bool autoRemove_ = false;
};

}  // namespace engine

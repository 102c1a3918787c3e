/*
 * Runs a particle emitter described by a plist. init reads the settings and texture and schedules
 * updates; each update emits new particles, ages and moves the living ones, and drops the dead,
 * and draw turns what is left into textured quads. Randomness enters only at emission: emit fixes
 * a particle's start values and its rates of change, and update just applies those rates. Stopping
 * ends emission but lets living particles finish.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/PlistFile.h"

namespace engine {

namespace {
const char* const kChannels[4] = {"Red", "Green", "Blue", "Alpha"};

std::string folderOf(const std::string& path) {
    // Keeps the slash, so a texture name can be appended directly: "fx/fire.plist" gives "fx/",
    // and "fire.plist" gives an empty string.
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}
}  // namespace

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    return createWithInit(new ParticleSystem(), plistFile);
}

bool ParticleSystem::init(const std::string& plistFile) {
    const Value d = loadPlistFile(plistFile);
    if (d.type() != Value::Type::Map) {
        if (!d.isNull()) log("particles: %s is not a dictionary; the emitter stays empty", plistFile.c_str());
        // Returning true keeps createWithInit from deleting the object, so callers get a node
        // without scheduled updates instead of nullptr.
        return true;
    }
    readDescription(d);
    const std::string textureName = d["textureFileName"].asString();
    // Remembered apart from texture_ so draw can tell a texture that failed to load, which draws
    // nothing, from none being named, which draws untextured.
    hasTextureName_ = !textureName.empty();
    if (hasTextureName_) texture_ = TextureCache::getInstance().addImage(folderOf(plistFile) + textureName);
    particles_.reserve(maxParticles_);
    active_ = true;
    scheduleUpdate();
    return true;
}

void ParticleSystem::readDescription(const Value& d) {
    const auto num = [&](const std::string& key) { return d[key].asFloat(); };
    // A missing key reads as 0, so a setting without its "Variance" key does not vary.
    const auto ranged = [&](const std::string& key) { return Ranged{num(key), num(key + "Variance")}; };
    duration_ = num("duration");
    emissionRate_ = std::max(0.0f, num("emissionRate"));
    // Clamped before the cast, since -1 as a size_t would be an enormous limit.
    maxParticles_ = static_cast<size_t>(std::max(0, d["maxParticles"].asInt()));
    life_ = ranged("particleLifespan");
    speed_ = ranged("speed");
    angle_ = ranged("angle");
    startSize_ = ranged("startParticleSize");
    finishSize_ = ranged("finishParticleSize");
    gravity_ = {num("gravityx"), num("gravityy")};
    positionVariance_ = {num("sourcePositionVariancex"), num("sourcePositionVariancey")};
    for (int c = 0; c < 4; ++c) {
        // Here the channel comes last, as in "startColorRed" and "startColorVarianceRed", so
        // ranged cannot build these keys.
        startColor_[c] = {num(std::string("startColor") + kChannels[c]),
                          num(std::string("startColorVariance") + kChannels[c])};
        finishColor_[c] = {num(std::string("finishColor") + kChannels[c]),
                           num(std::string("finishColorVariance") + kChannels[c])};
    }
    blend_ = d["blendAdditive"].asBool() ? BlendFunc::ADDITIVE : BlendFunc::ALPHA_NON_PREMULTIPLIED;
}

float ParticleSystem::pick(const Ranged& r) {
    if (r.variance == 0) return r.value;
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    // Spreads evenly to both sides: value 90 with variance 10 gives 80 to 100.
    return r.value + r.variance * unit(random_);
}

void ParticleSystem::emit() {
    Particle p;
    p.life = std::max(0.0f, pick(life_));
    // Avoids dividing by zero in the rates below. The caller still subtracts one from emitDebt_,
    // so its loop ends even if no particle is ever added.
    if (p.life <= 0) return;
    p.position = {pick({0, positionVariance_.x}), pick({0, positionVariance_.y})};
    const float a = degreesToRadians(pick(angle_));
    const float v = pick(speed_);
    p.velocity = {std::cos(a) * v, std::sin(a) * v};
    float channels[4], ends[4];
    for (int c = 0; c < 4; ++c) {
        channels[c] = std::clamp(pick(startColor_[c]), 0.0f, 1.0f);
        ends[c] = std::clamp(pick(finishColor_[c]), 0.0f, 1.0f);
    }
    p.color = {channels[0], channels[1], channels[2], channels[3]};
    // Change per second, so the end colour is reached as life runs out: from 1 to 0 over 2 seconds
    // is -0.5.
    p.deltaColor = {(ends[0] - channels[0]) / p.life, (ends[1] - channels[1]) / p.life,
                    (ends[2] - channels[2]) / p.life, (ends[3] - channels[3]) / p.life};
    p.size = std::max(0.0f, pick(startSize_));
    p.deltaSize = (std::max(0.0f, pick(finishSize_)) - p.size) / p.life;
    particles_.push_back(p);
}

void ParticleSystem::stopSystem() {
    // Also clears the unpaid fraction of a particle, while the living ones stay in particles_.
    active_ = false;
    emitDebt_ = 0;
}

// Restarts emission from nothing, but does not schedule updates itself.
void ParticleSystem::resetSystem() {
    particles_.clear();
    elapsed_ = 0;
    emitDebt_ = 0;
    active_ = true;
}

void ParticleSystem::update(float dt) {
    if (active_ && emissionRate_ > 0) {
        // Carries fractions between frames. At 50 a second and 1/60 s frames the debt is 0.83,
        // then 1.67, which emits one particle and leaves 0.67.
        emitDebt_ += dt * emissionRate_;
        // A tolerance far below one particle keeps exact rates (60 a second at 1/60 s) exact.
        while (emitDebt_ >= 1.0f - 1e-4f && particles_.size() < maxParticles_) {
            emit();
            emitDebt_ -= 1.0f;
        }
        // A full system does not save up particles for later.
        if (particles_.size() >= maxParticles_) emitDebt_ = std::min(emitDebt_, 1.0f);
    }
    if (active_) {
        elapsed_ += dt;
        // Checked after emission, so the frame that reaches the duration still emits.
        if (duration_ != kDurationInfinity && elapsed_ >= duration_) stopSystem();
    }

    // Particles emitted above are aged in this same pass. The index advances only for survivors,
    // because erase moves the next particle into slot i.
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.life -= dt;
        if (p.life <= 0) {
            // Keep the order of the others (a stable draw order between frames).
            particles_.erase(particles_.begin() + static_cast<long>(i));
            continue;
        }
        // Velocity changes first, so the position step already includes this frame's gravity.
        p.velocity += gravity_ * dt;
        p.position += p.velocity * dt;
        p.color = {p.color.r + p.deltaColor.r * dt, p.color.g + p.deltaColor.g * dt, p.color.b + p.deltaColor.b * dt,
                   p.color.a + p.deltaColor.a * dt};
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        ++i;
    }

    // Waits until the last particle has died, so the effect is not cut off when emission stops.
    if (!active_ && particles_.empty() && autoRemove_ && getParent()) {
        unscheduleUpdate();
        removeFromParent();  // may delete this node: nothing after this line
    }
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& world, const VisitState& state) {
    if (particles_.empty() || (hasTextureName_ && !texture_)) return;
    // Adding 0.5 rounds to nearest instead of down: 0.5 becomes 128.
    const auto byte = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    std::vector<Vertex>& vertices = vertices_;  // kept between frames: drawing allocates nothing
    vertices.clear();
    vertices.reserve(particles_.size() * 6);
    for (const Particle& p : particles_) {
        const float h = p.size / 2;
        // The node's colour is divided by 255 to become a factor, while its opacity is multiplied
        // in as it stands.
        const Color4B c{byte(p.color.r * state.color.r / 255.0f), byte(p.color.g * state.color.g / 255.0f),
                        byte(p.color.b * state.color.b / 255.0f), byte(p.color.a * state.opacity)};
        // The last two numbers are texture coordinates; v is 1 at the bottom corners and 0 at the
        // top, so the image's first row ends up on top.
        const Vertex bl{world.apply({p.position.x - h, p.position.y - h}), c, 0, 1};
        const Vertex br{world.apply({p.position.x + h, p.position.y - h}), c, 1, 1};
        const Vertex tl{world.apply({p.position.x - h, p.position.y + h}), c, 0, 0};
        const Vertex tr{world.apply({p.position.x + h, p.position.y + h}), c, 1, 0};
        // Two triangles with the same winding that share the edge from br to tl, hence the six
        // vertices reserved per particle.
        vertices.insert(vertices.end(), {bl, br, tl, tl, br, tr});
    }
    renderer.drawTriangles(texture_.get(), vertices.data(), vertices.size(), blend_);
}

}  // namespace engine

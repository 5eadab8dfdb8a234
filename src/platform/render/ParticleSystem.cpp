#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"

namespace engine::render {
namespace {

// The box grown to hold the span from low to high.
Aabb grown(const Aabb& box, Vec3 low, Vec3 high) {
    return {{std::min(box.min.x, low.x), std::min(box.min.y, low.y), std::min(box.min.z, low.z)},
            {std::max(box.max.x, high.x), std::max(box.max.y, high.y), std::max(box.max.z, high.z)}};
}

// A soft round dot, for particles whose material has no texture.
const Texture& defaultParticleTexture() {
    static const Texture texture = [] {
        constexpr int kSize = 32;
        codec::Image image{kSize, kSize, codec::Bytes(kSize * kSize * 4, 255)};
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                float dx = (static_cast<float>(x) + 0.5f) / kSize * 2.f - 1.f;
                float dy = (static_cast<float>(y) + 0.5f) / kSize * 2.f - 1.f;
                float falloff = std::clamp(1.f - std::sqrt(dx * dx + dy * dy), 0.f, 1.f);
                image.rgba[static_cast<std::size_t>(y * kSize + x) * 4 + 3] =
                    static_cast<std::uint8_t>(std::lround(falloff * 255.f));
            }
        return Texture(std::move(image));
    }();
    return texture;
}

// Visits the object's own particle systems, then its children's, depth first, inactive ones
// included; walks the hierarchy in place so that play and stop allocate nothing.
template <class Action>
void visitSystems(const GameObject& object, Action& action) {
    for (std::size_t i = 0; i < object.componentSlots(); ++i) {
        Component* component = object.componentAt(i);
        if (!component || component->destroyed()) continue;
        if (auto* system = dynamic_cast<ParticleSystem*>(component)) action(*system);
    }
    for (const Transform* child : object.transform().children()) visitSystems(child->gameObject(), action);
}

}  // namespace

template <class Action>
void ParticleSystem::forEachSystem(bool withChildren, Action&& action) {
    if (!withChildren) {
        action(*this);
        return;
    }
    visitSystems(gameObject(), action);
}

void ParticleSystem::play(bool withChildren) {
    forEachSystem(withChildren, [](ParticleSystem& s) {
        if (s.emitting_) return;
        s.emitting_ = true;
        s.time_ = 0;
        s.pendingEmission_ = 0;
        s.reserveRoom();
    });
}

// Room for as many particles as it may hold, so that playing and drawing allocate nothing.
void ParticleSystem::reserveRoom() {
    particles_.reserve(static_cast<std::size_t>(std::max(maxParticles, 0)));
    vertices_.reserve(4 * particles_.capacity());
}

void ParticleSystem::stop(bool withChildren) {
    forEachSystem(withChildren, [](ParticleSystem& s) { s.emitting_ = false; });
}

void ParticleSystem::clear(bool withChildren) {
    forEachSystem(withChildren, [](ParticleSystem& s) {
        s.particles_.clear();
        s.positions_ = kNoPositions;
    });
}

// A pooled effect's copy takes its room when it is made, not when it first plays.
void ParticleSystem::awake() {
    reserveRoom();
    if (playOnAwake) play(false);
}

void ParticleSystem::update() { simulate(engine::time().deltaTime); }

void ParticleSystem::simulate(float seconds) {
    if (!(seconds > 0)) return;
    // The box of the survivors' positions comes with the pass that moves them.
    Aabb positions = kNoPositions;
    std::erase_if(particles_, [seconds, &positions](Particle& p) {
        p.age += seconds;
        p.position += p.velocity * seconds;
        if (p.age >= p.lifetime) return true;
        positions = grown(positions, p.position, p.position);
        return false;
    });
    positions_ = positions;
    if (!emitting_) return;

    float emittingFor = loop ? seconds : std::clamp(duration - time_, 0.f, seconds);
    time_ += seconds;
    if (loop && duration > 0) time_ = std::fmod(time_, duration);
    if (!loop && time_ >= duration) emitting_ = false;

    pendingEmission_ += std::max(emissionRate, 0.f) * emittingFor;
    auto whole = static_cast<int>(pendingEmission_);
    pendingEmission_ -= static_cast<float>(whole);
    emit(whole);
}

void ParticleSystem::emit(int count) {
    count = std::min(count, std::max(maxParticles, 0) - particleCount());
    if (count <= 0 || !(startLifetime > 0)) return;
    Vec3 origin = localSpace ? Vec3{0, 0, 0} : transform().position();
    Quat rotation = localSpace ? Quat::identity() : transform().rotation();
    if (particles_.empty()) mixedSizes_ = false;
    else if (particles_.front().size != startSize) mixedSizes_ = true;
    for (int i = 0; i < count; ++i)
        particles_.push_back({origin, rotation * randomDirection() * startSpeed, 0, startLifetime, startSize});
    positions_ = grown(positions_, origin, origin);
}

Vec3 ParticleSystem::randomDirection() {
    // Uniform over the spherical cap of the cone.
    std::uniform_real_distribution<float> unit(0.f, 1.f);
    float cosMax = std::cos(std::clamp(coneAngle, 0.f, 180.f) * kDegToRad);
    float cosTheta = 1.f - unit(random_) * (1.f - cosMax);
    float sinTheta = std::sqrt(std::max(0.f, 1.f - cosTheta * cosTheta));
    float phi = unit(random_) * 2.f * kPi;
    return {sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta};
}

Vec3 ParticleSystem::worldPosition(const Particle& particle) const {
    return localSpace ? transform().position() + transform().rotation() * particle.position : particle.position;
}

Aabb ParticleSystem::worldBounds() const {
    if (particles_.empty()) {
        Vec3 p = transform().position();
        return {p, p};
    }
    if (!localSpace) {
        if (const auto box = boxOfOneSize()) return *box;
    }
    const Vec3 first = worldPosition(particles_.front());
    Aabb box{first, first};
    for (const Particle& p : particles_) {
        const Vec3 half = Vec3::one() * (p.size * 0.5f);
        const Vec3 at = worldPosition(p);
        box = grown(box, at - half, at + half);
    }
    return box;
}

// Particles born while the start size stays the same are all one size: their box is then the
// box of their positions grown by half that size, as the full walk would find it.
std::optional<Aabb> ParticleSystem::boxOfOneSize() const {
    const float size = particles_.front().size;
    if (mixedSizes_ || !(size >= 0)) return std::nullopt;
    const Vec3 half = Vec3::one() * (size * 0.5f);
    return Aabb{positions_.min - half, positions_.max + half};
}

void ParticleSystem::prepareFrame() {
    frameMatrix_ = Mat4::identity();
    frameBounds_ = worldBounds();
}

void ParticleSystem::draw(DrawContext& context) {
    if (particles_.empty()) return;
    const Material& material = drawMaterial();
    Color tint = startColor * color() * material.color;
    vertices_.clear();
    for (const Particle& p : particles_) {
        float t = std::clamp(p.age / p.lifetime, 0.f, 1.f);
        Color c = tint * lerp(colorOverLifeStart, colorOverLifeEnd, t);
        Vec3 right = context.cameraRight * (p.size * 0.5f);
        Vec3 up = context.cameraUp * (p.size * 0.5f);
        const Vec3 at = worldPosition(p);
        vertices_.push_back({at - right - up, {0, 0}, c});
        vertices_.push_back({at + right - up, {1, 0}, c});
        vertices_.push_back({at + right + up, {1, 1}, c});
        vertices_.push_back({at - right + up, {0, 1}, c});
    }
    const Texture* texture = material.texture ? material.texture.get() : &defaultParticleTexture();
    context.backend.drawQuads(vertices_, texture, quadBlend(material));
}

}  // namespace engine::render

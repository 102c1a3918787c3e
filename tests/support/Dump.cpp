/*
 * Turns dump text into a JSON object once and answers every lookup from it. Parsing leaves an
 * object behind even for bad input, so the lookups need no validity check: a missing or wrongly
 * typed value ends in null, false, an empty string or -1.
 */
#include "Dump.h"

#include "Files.h"

namespace support {

Dump Dump::read(const std::filesystem::path& file) { return parse(slurp(file)); }

Dump Dump::parse(std::string text) {
    Dump d;
    d.text_ = std::move(text);
    // With exceptions off, malformed text yields a discarded value, which is not an object and so
    // marks the dump invalid.
    d.json_ = nlohmann::json::parse(d.text_, nullptr, /*allow_exceptions=*/false);
    d.valid_ = d.json_.is_object();
    // Valid JSON such as [1] lands here too; its text is kept while lookups see an empty object.
    if (!d.valid_) d.json_ = nlohmann::json::object();
    return d;
}

nlohmann::json Dump::at(const std::string& pointer) const {
    // A non-empty pointer must start with "/", or this constructor throws.
    const nlohmann::json::json_pointer p(pointer);
    return json_.contains(p) ? json_.at(p) : nlohmann::json();
}

nlohmann::json Dump::in(const char* object, const std::string& key) const {
    const auto o = json_.find(object);
    if (o == json_.end() || !o->is_object()) return nullptr;
    const auto v = o->find(key);
    return v == o->end() ? nlohmann::json() : *v;
}

std::string Dump::scene() const {
    const auto s = json_.find("scene");
    return s != json_.end() && s->is_string() ? s->get<std::string>() : "";
}

long long Dump::frame() const {
    const auto f = json_.find("frame");
    // A number written as 12.0 is not an integer to the parser and gives -1.
    return f != json_.end() && f->is_number_integer() ? f->get<long long>() : -1;
}

bool Dump::shows(const std::string& line) const {
    const auto texts = json_.find("texts");
    if (texts == json_.end() || !texts->is_array()) return false;
    for (const auto& t : *texts)
        if (t.is_string() && t.get<std::string>() == line) return true;
    return false;
}

bool Dump::showsPart(const std::string& piece) const {
    const auto texts = json_.find("texts");
    if (texts == json_.end() || !texts->is_array()) return false;
    for (const auto& t : *texts)
        if (t.is_string() && has(t.get<std::string>(), piece)) return true;
    return false;
}

std::ostream& operator<<(std::ostream& os, const Dump& dump) {
    return os << (dump.text().empty() ? std::string("(no dump)") : dump.text());
}

}  // namespace support

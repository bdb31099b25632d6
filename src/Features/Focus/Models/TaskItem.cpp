/*
 * Converts tasks to and from JSON. Both writers share one template, so the plain and the ordered
 * JSON type receive the same keys and values. Reading assigns the target only in its last
 * statement, after the checks have passed, so a throw leaves the caller's task as it was. The
 * small helpers keep two cases apart: a missing or null value, which optional keys tolerate, and a
 * value of the wrong type, which throws.
 */
#include "Features/Focus/Models/TaskItem.h"

#include "Platform/Identifiers.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace {

// Present and not null.
const nlohmann::json* field(const nlohmann::json& j, const char* key) {
    const auto it = j.find(key);
    if (it == j.end() || it->is_null()) {
        return nullptr;
    }
    return &*it;
}

// The reference points into `j` and is valid only as long as that object is. A null counts as
// missing here too.
const nlohmann::json& required(const nlohmann::json& j, const char* key) {
    const auto* value = field(j, key);
    if (value == nullptr) {
        throw std::invalid_argument(std::string("falta la clave ") + key);
    }
    return *value;
}

// Whole numbers are accepted as well and converted, so 5 reads as 5.0.
double dateValue(const nlohmann::json& value, const char* key) {
    if (!value.is_number()) {
        throw std::invalid_argument(std::string("la clave ") + key + " no es una fecha");
    }
    return value.get<double>();
}

std::optional<double> optionalDate(const nlohmann::json& j, const char* key) {
    const auto* value = field(j, key);
    if (value == nullptr) {
        return std::nullopt;
    }
    return dateValue(*value, key);
}

// Writes the keys in the order the file gives them; a store that sorts
// them asks for that itself.
template <class Json> void encodeTaskItem(Json& j, const TaskItem& item) {
    j = Json::object();
    j["id"] = item.id;
    j["title"] = item.title;
    j["isCompleted"] = item.isCompleted;
    j["priority"] = std::string(TaskPriorities::rawValue(item.priority));
    j["createdAt"] = item.createdAt;
    if (item.dueDate) {
        j["dueDate"] = *item.dueDate;
    }
    j["estimatedSessions"] = item.estimatedSessions;
    if (item.completedAt) {
        j["completedAt"] = *item.completedAt;
    }
}

} // namespace

void to_json(nlohmann::json& j, const TaskItem& item) {
    encodeTaskItem(j, item);
}

void to_json(nlohmann::ordered_json& j, const TaskItem& item) {
    encodeTaskItem(j, item);
}

void from_json(const nlohmann::json& j, TaskItem& item) {
    if (!j.is_object()) {
        throw std::invalid_argument("una tarea no es un objeto");
    }
    const auto& id = required(j, "id");
    if (!id.is_string()) {
        throw std::invalid_argument("la clave id no es texto");
    }
    // The canonical text is what gets stored, not the file's own spelling, so an id written in
    // another letter case still compares equal.
    auto canonical = platform::canonicalUUIDString(id.get_ref<const std::string&>());
    if (!canonical) {
        throw std::invalid_argument("la clave id no es un UUID");
    }
    const auto& title = required(j, "title");
    if (!title.is_string()) {
        throw std::invalid_argument("la clave title no es texto");
    }
    const auto& completed = required(j, "isCompleted");
    if (!completed.is_boolean()) {
        throw std::invalid_argument("la clave isCompleted no es un valor lógico");
    }

    TaskPriority priority = TaskPriority::none;
    if (const auto* raw = field(j, "priority")) {
        if (!raw->is_string()) {
            throw std::invalid_argument("la clave priority no es texto");
        }
        priority = TaskPriorities::fromRaw(raw->get_ref<const std::string&>()).value_or(TaskPriority::none);
    }

    std::int64_t estimate = 0;
    if (const auto* value = field(j, "estimatedSessions")) {
        // This check has to come before the conversion, which would wrap silently:
        // 9223372036854775808 would turn into the lowest signed value, and the constructor would
        // then store it as 0.
        if (value->is_number_unsigned() &&
            value->get<std::uint64_t>() >
                static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            throw std::invalid_argument("la clave estimatedSessions no cabe en un entero");
        }
        // Signed and unsigned integers both pass, so -3 gets through and becomes 0 in the
        // constructor, while 2.0 is a floating-point number and is refused.
        if (!value->is_number_integer()) {
            throw std::invalid_argument("la clave estimatedSessions no es un entero");
        }
        estimate = value->get<std::int64_t>();
    }

    // Not a number is unequal even to itself, so until it is replaced such a task does not compare
    // equal to its own copy. The JSON library writes it out as null, which reads back as a missing
    // date.
    const double createdAt = [&] {
        const auto* value = field(j, "createdAt");
        return value != nullptr ? dateValue(*value, "createdAt") : std::numeric_limits<double>::quiet_NaN();
    }();

    item = TaskItem(std::move(*canonical), title.get<std::string>(), completed.get<bool>(), priority,
                    createdAt, optionalDate(j, "dueDate"), estimate, optionalDate(j, "completedAt"));
}

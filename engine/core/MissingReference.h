#pragma once

#include <string_view>

namespace engine {

class Component;

// A reference a component needs and does not have: an editor-set field left empty, a scene
// binding that is missing, a component it relies on that its object lacks. It is reported once
// per component and field, however often it is asked, with what the game does without it.
// Components check the references they are built with when they wake, and ask again where one can
// go missing later (the object it named was destroyed): the second ask says nothing new.
class MissingReference {
public:
    // Logs the error "[tag] <object> has no <field>; <consequence>" the first time for this
    // component and field.
    static void Report(const Component& component, std::string_view tag, std::string_view field,
                       std::string_view consequence = {});

    // True when `reference` is set; otherwise reports it (once) and answers false.
    template <class R>
    static bool Check(const Component& component, const R& reference, std::string_view tag, std::string_view field,
                      std::string_view consequence = {}) {
        if (reference) return true;
        Report(component, tag, field, consequence);
        return false;
    }

    static bool WasReported(const Component& component, std::string_view field);
};

}  // namespace engine

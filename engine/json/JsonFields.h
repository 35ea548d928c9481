// Declares which members of a plain record go to JSON, and in what order:
//   struct Slot { int a = 0; std::vector<int> b; };
//   LS_JSON_FIELDS(Slot, a, b)
// Put it next to the record, in the record's namespace (found by lookup on
// the record's type). The member name is the JSON name. Declares nothing else.
#pragma once

#define LS_JSON_PARENS ()
#define LS_JSON_EXPAND(...) LS_JSON_EXPAND3(LS_JSON_EXPAND3(LS_JSON_EXPAND3(LS_JSON_EXPAND3(__VA_ARGS__))))
#define LS_JSON_EXPAND3(...) LS_JSON_EXPAND2(LS_JSON_EXPAND2(LS_JSON_EXPAND2(LS_JSON_EXPAND2(__VA_ARGS__))))
#define LS_JSON_EXPAND2(...) LS_JSON_EXPAND1(LS_JSON_EXPAND1(LS_JSON_EXPAND1(LS_JSON_EXPAND1(__VA_ARGS__))))
#define LS_JSON_EXPAND1(...) __VA_ARGS__

// Calls macro(field) for each field; up to about 250 fields.
#define LS_JSON_FOR_EACH(macro, ...) \
    __VA_OPT__(LS_JSON_EXPAND(LS_JSON_FOR_EACH_STEP(macro, __VA_ARGS__)))
#define LS_JSON_FOR_EACH_STEP(macro, first, ...) \
    macro(first) __VA_OPT__(LS_JSON_FOR_EACH_AGAIN LS_JSON_PARENS(macro, __VA_ARGS__))
#define LS_JSON_FOR_EACH_AGAIN() LS_JSON_FOR_EACH_STEP

#define LS_JSON_VISIT_FIELD(field) visit(#field, record.field);

#define LS_JSON_FIELDS(Type, ...)                                              \
    template <class Visitor>                                                   \
    inline void LsJsonVisit(Type& record, Visitor&& visit) {                   \
        LS_JSON_FOR_EACH(LS_JSON_VISIT_FIELD, __VA_ARGS__)                     \
    }                                                                          \
    template <class Visitor>                                                   \
    inline void LsJsonVisit(const Type& record, Visitor&& visit) {             \
        LS_JSON_FOR_EACH(LS_JSON_VISIT_FIELD, __VA_ARGS__)                     \
    }

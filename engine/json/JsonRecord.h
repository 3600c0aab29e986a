#pragma once
// Record mapping: a record lists its fields once, in declaration order, and both JSON readers and
// writers (JsonUtility, JsonConvert) map it through that list.
//
//   struct ReplyBase { bool success = false; std::string message; bool redirect = false; };
//   ENGINE_JSON_RECORD(ReplyBase, success, message, redirect)
//
//   struct PlayerDataReply : ReplyBase { int level = 0; std::vector<Item> items; };
//   ENGINE_JSON_RECORD_DERIVED(PlayerDataReply, ReplyBase, level, ENGINE_JSON_FIELD(items, "itemList"))
//
// Place the macro at namespace scope after the record, in the record's own namespace (the readers find
// the mapping by argument-dependent lookup). A field's JSON name is the member's name unless it is given
// with ENGINE_JSON_FIELD(member, "jsonName"). Two fields of one record may not share a JSON name.
//
// Field types: bool, integers (int32, int64, ...), enums (as their integer), float, double,
// std::string, mapped records, std::vector and std::array of any of them, std::optional<T> (for a
// member where a caller must tell "none" from a default) and JsonNode (the JSON value as received).

#include <cstddef>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

namespace engine::json_detail {

template <class Owner, class Member>
struct Field {
  std::string_view name;
  Member Owner::*member;
};

template <class Type, class Owner, class Member>
constexpr Field<Owner, Member> MakeField(Member Owner::*member, std::string_view name) {
  static_assert(std::is_base_of_v<Owner, Type>, "a record field must be a member of the record");
  return {name, member};
}

// Blocks unqualified lookup from finding anything but the records' own mappings.
void EngineJsonFields() = delete;

template <class T>
concept Record = std::is_class_v<T> && requires {
  EngineJsonFields(static_cast<const T*>(nullptr));
};

template <Record T>
constexpr auto FieldsOf() {
  return EngineJsonFields(static_cast<const T*>(nullptr));
}

template <class Tuple, std::size_t... I>
constexpr bool NamesUnique(const Tuple& fields, std::index_sequence<I...>) {
  const std::string_view names[] = {std::get<I>(fields).name..., std::string_view{}};
  constexpr std::size_t count = sizeof...(I);
  for (std::size_t a = 0; a < count; ++a)
    for (std::size_t b = a + 1; b < count; ++b)
      if (names[a] == names[b]) return false;
  return true;
}

template <Record T>
constexpr bool HasUniqueNames() {
  constexpr auto fields = FieldsOf<T>();
  return NamesUnique(fields, std::make_index_sequence<std::tuple_size_v<decltype(fields)>>{});
}

}  // namespace engine::json_detail

// A field whose JSON name differs from the member's name.
#define ENGINE_JSON_FIELD(member, jsonName) (member, jsonName)

#define ENGINE_JSON_RECORD(Type, ...)                                       \
  [[maybe_unused]] inline constexpr auto EngineJsonFields(const Type*) {    \
    return ::std::make_tuple(ENGINE_JSON_DETAIL_FIELDS(Type, __VA_ARGS__)); \
  }

#define ENGINE_JSON_RECORD_DERIVED(Type, Base, ...)                                           \
  [[maybe_unused]] inline constexpr auto EngineJsonFields(const Type*) {                      \
    return ::std::tuple_cat(EngineJsonFields(static_cast<const Base*>(nullptr)),              \
                            ::std::make_tuple(ENGINE_JSON_DETAIL_FIELDS(Type, __VA_ARGS__))); \
  }

// --- preprocessor machinery: apply ENGINE_JSON_DETAIL_ONE to every argument, comma-separated ---
#define ENGINE_JSON_DETAIL_FIELDS(Type, ...) \
  __VA_OPT__(ENGINE_JSON_DETAIL_EXPAND(ENGINE_JSON_DETAIL_EACH(Type, __VA_ARGS__)))
#define ENGINE_JSON_DETAIL_EACH(Type, first, ...) \
  ENGINE_JSON_DETAIL_ONE(Type, first)             \
  __VA_OPT__(, ENGINE_JSON_DETAIL_EACH_AGAIN ENGINE_JSON_DETAIL_PARENS(Type, __VA_ARGS__))
#define ENGINE_JSON_DETAIL_EACH_AGAIN() ENGINE_JSON_DETAIL_EACH
#define ENGINE_JSON_DETAIL_PARENS ()
// 4^4 rescans: enough for records of up to about 250 fields.
#define ENGINE_JSON_DETAIL_EXPAND(...) \
  ENGINE_JSON_DETAIL_EXPAND3(          \
      ENGINE_JSON_DETAIL_EXPAND3(ENGINE_JSON_DETAIL_EXPAND3(ENGINE_JSON_DETAIL_EXPAND3(__VA_ARGS__))))
#define ENGINE_JSON_DETAIL_EXPAND3(...) \
  ENGINE_JSON_DETAIL_EXPAND2(           \
      ENGINE_JSON_DETAIL_EXPAND2(ENGINE_JSON_DETAIL_EXPAND2(ENGINE_JSON_DETAIL_EXPAND2(__VA_ARGS__))))
#define ENGINE_JSON_DETAIL_EXPAND2(...) \
  ENGINE_JSON_DETAIL_EXPAND1(           \
      ENGINE_JSON_DETAIL_EXPAND1(ENGINE_JSON_DETAIL_EXPAND1(ENGINE_JSON_DETAIL_EXPAND1(__VA_ARGS__))))
#define ENGINE_JSON_DETAIL_EXPAND1(...) \
  ENGINE_JSON_DETAIL_EXPAND_(           \
      ENGINE_JSON_DETAIL_EXPAND_(ENGINE_JSON_DETAIL_EXPAND_(ENGINE_JSON_DETAIL_EXPAND_(__VA_ARGS__))))
#define ENGINE_JSON_DETAIL_EXPAND_(...) __VA_ARGS__

// A plain member name, or the parenthesised pair that ENGINE_JSON_FIELD makes.
#define ENGINE_JSON_DETAIL_ONE(Type, arg) \
  ENGINE_JSON_DETAIL_CAT(ENGINE_JSON_DETAIL_ONE_, ENGINE_JSON_DETAIL_IS_PAIR(arg))(Type, arg)
#define ENGINE_JSON_DETAIL_ONE_0(Type, member) ::engine::json_detail::MakeField<Type>(&Type::member, #member)
#define ENGINE_JSON_DETAIL_ONE_1(Type, pair) ENGINE_JSON_DETAIL_RENAMED(Type, ENGINE_JSON_DETAIL_UNPAIR pair)
#define ENGINE_JSON_DETAIL_UNPAIR(member, jsonName) member, jsonName
#define ENGINE_JSON_DETAIL_RENAMED(...) ENGINE_JSON_DETAIL_RENAMED_(__VA_ARGS__)
#define ENGINE_JSON_DETAIL_RENAMED_(Type, member, jsonName) \
  ::engine::json_detail::MakeField<Type>(&Type::member, jsonName)

#define ENGINE_JSON_DETAIL_IS_PAIR(arg) ENGINE_JSON_DETAIL_SECOND(ENGINE_JSON_DETAIL_PROBE arg, 0, ~)
#define ENGINE_JSON_DETAIL_PROBE(...) ~, 1
#define ENGINE_JSON_DETAIL_SECOND(...) ENGINE_JSON_DETAIL_SECOND_(__VA_ARGS__)
#define ENGINE_JSON_DETAIL_SECOND_(a, b, ...) b
#define ENGINE_JSON_DETAIL_CAT(a, b) ENGINE_JSON_DETAIL_CAT_(a, b)
#define ENGINE_JSON_DETAIL_CAT_(a, b) a##b

/*
 * Signs JSON claims into a two-part text token and checks such tokens. Encode stamps the type,
 * turns the JSON into base64 and signs that base64 text. Verify goes the other way and compares
 * the signature before it decodes or parses the claims, so unsigned input never reaches the JSON
 * parser.
 */
#include "platform/SignedToken.h"

#include <sodium.h>

#include <array>
#include <vector>

namespace mw::platform {

namespace {

constexpr int kVariant = sodium_base64_VARIANT_URLSAFE_NO_PADDING;

bool InitSodium() {
    // sodium_init is idempotent and thread-safe; a negative result means no usable library.
    return sodium_init() >= 0;
}

std::string ToBase64(const unsigned char* data, size_t size) {
    std::string out(sodium_base64_encoded_len(size, kVariant), '\0');
    sodium_bin2base64(out.data(), out.size(), data, size, kVariant);
    out.resize(out.size() - 1);  // the terminating zero
    return out;
}

std::optional<std::vector<unsigned char>> FromBase64(std::string_view text) {
    // Decoded data takes at most three quarters of the text length; the spare bytes also keep the
    // buffer non-empty for empty text.
    std::vector<unsigned char> out(text.size() * 3 / 4 + 3);
    size_t length = 0;
    const char* end = nullptr;
    // When given an end pointer, the decoder stops at a foreign character without reporting an
    // error, so end must be compared with the end of the text.
    if (sodium_base642bin(out.data(), out.size(), text.data(), text.size(), nullptr, &length, &end,
                          kVariant) != 0 ||
        end != text.data() + text.size()) {
        return std::nullopt;
    }
    out.resize(length);
    return out;
}

std::array<unsigned char, crypto_auth_hmacsha256_BYTES> Mac(std::string_view message,
                                                            std::string_view key) {
    std::array<unsigned char, crypto_auth_hmacsha256_BYTES> mac{};
    crypto_auth_hmacsha256_state state;
    crypto_auth_hmacsha256_init(&state, reinterpret_cast<const unsigned char*>(key.data()),
                                key.size());
    crypto_auth_hmacsha256_update(&state, reinterpret_cast<const unsigned char*>(message.data()),
                                  message.size());
    crypto_auth_hmacsha256_final(&state, mac.data());
    // The state is derived from the key, so it is wiped from the stack.
    sodium_memzero(&state, sizeof state);
    return mac;
}

}  // namespace

std::string SignedToken::Encode(std::string_view type, JSONObject claims, std::string_view key) {
    if (key.empty() || !claims.is_object() || !InitSodium())
        return {};
    // Replaces a "typ" the caller may have put in the claims.
    claims["typ"] = std::string(type);
    std::string text = json::Dump(claims);
    std::string body = ToBase64(reinterpret_cast<const unsigned char*>(text.data()), text.size());
    auto mac = Mac(body, key);
    return body + "." + ToBase64(mac.data(), mac.size());
}

std::optional<JSONObject> SignedToken::Verify(std::string_view token, std::string_view type,
                                              std::string_view key) {
    if (key.empty() || !InitSodium())
        return std::nullopt;
    size_t dot = token.find('.');
    // Exactly one dot is accepted.
    if (dot == std::string_view::npos || token.find('.', dot + 1) != std::string_view::npos)
        return std::nullopt;
    std::string_view body = token.substr(0, dot);
    auto signature = FromBase64(token.substr(dot + 1));
    // The length must be settled first, because sodium_memcmp reads 32 bytes from both buffers.
    if (!signature || signature->size() != crypto_auth_hmacsha256_BYTES)
        return std::nullopt;
    auto expected = Mac(body, key);
    if (sodium_memcmp(expected.data(), signature->data(), expected.size()) != 0)
        return std::nullopt;
    auto text = FromBase64(body);
    if (!text)
        return std::nullopt;
    JSONObject claims =
        json::Parse(std::string_view(reinterpret_cast<const char*>(text->data()), text->size()));
    // The type is compared after the signature, so a validly signed token of another kind is still
    // refused.
    if (!claims.is_object() || json::GetString(claims, "typ") != type)
        return std::nullopt;
    return claims;
}

}  // namespace mw::platform

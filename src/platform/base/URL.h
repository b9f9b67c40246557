#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace base {

// An absolute URL in the generic syntax "scheme://user:password@host:port/path?query#fragment"
// (the authority part is optional: "mailto:someone@example.com").
//
// `parse` accepts only well-formed text: a scheme, then characters allowed where they stand,
// "%" followed by two hexadecimal digits, a port of at most 65535, an IPv6 host only in
// brackets. Spaces, control characters and other bytes outside printable ASCII make it "no
// URL"; percent-encode them first (`percentEncoded`). Accessors return components as written,
// still percent-encoded (use `percentDecoded`), except the host, which loses its brackets.
// `absoluteString` rebuilds the text from the components: it gives back any parsed text
// except that an empty port ("host:/") is dropped.
class URL {
public:
    static std::optional<URL> parse(std::string_view text);

    const std::string& scheme() const { return scheme_; }
    // Present when the URL has an authority ("//…"); empty for "file:///path".
    const std::optional<std::string>& host() const { return host_; }
    const std::optional<std::uint16_t>& port() const { return port_; }
    const std::optional<std::string>& userInfo() const { return userInfo_; }
    std::optional<std::string> user() const;
    std::optional<std::string> password() const;
    const std::string& path() const { return path_; }
    const std::optional<std::string>& query() const { return query_; }
    const std::optional<std::string>& fragment() const { return fragment_; }

    std::string absoluteString() const;

    // This URL with one more path segment: `component` is percent-encoded as one segment
    // ("/" included, so a name never adds more than one level), joined with one "/".
    URL appendingPathComponent(std::string_view component) const;

    // The characters left as they are by `percentEncoded` for each part of a URL.
    enum class Allowed { UserInfo, Host, Path, PathSegment, Query, Fragment };
    // Every byte outside the allowed set as "%XX" (upper-case hexadecimal).
    static std::string percentEncoded(std::string_view text, Allowed allowed);
    // "%XX" sequences back to bytes; nothing when a "%" is not followed by two hexadecimal
    // digits or the result is not well-formed UTF-8.
    static std::optional<std::string> percentDecoded(std::string_view text);

    bool operator==(const URL&) const = default;

private:
    URL() = default;

    std::string scheme_;
    std::optional<std::string> userInfo_;
    std::optional<std::string> host_;
    std::optional<std::uint16_t> port_;
    std::string path_;
    std::optional<std::string> query_;
    std::optional<std::string> fragment_;
};

}  // namespace base

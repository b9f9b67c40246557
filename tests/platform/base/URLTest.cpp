#include <gtest/gtest.h>

#include "base/URL.h"

namespace {

using base::URL;

URL parsed(const char* text) {
    auto url = URL::parse(text);
    EXPECT_TRUE(url.has_value()) << text;
    return url.value_or(*URL::parse("invalid:"));
}

TEST(URL, SplitsEveryComponent) {
    const URL url = parsed("https://user:pa%20ss@Example.com:8443/a/b%2Fc?x=1&y=%20#frag");
    EXPECT_EQ(url.scheme(), "https");
    EXPECT_EQ(url.userInfo(), "user:pa%20ss");
    EXPECT_EQ(url.user(), "user");
    EXPECT_EQ(url.password(), "pa%20ss");
    EXPECT_EQ(url.host(), "Example.com");
    EXPECT_EQ(url.port(), 8443);
    EXPECT_EQ(url.path(), "/a/b%2Fc");
    EXPECT_EQ(url.query(), "x=1&y=%20");
    EXPECT_EQ(url.fragment(), "frag");
}

TEST(URL, FormatsWellFormedTextBackUnchanged) {
    for (const char* text :
         {"https://user:pa%20ss@Example.com:8443/a/b%2Fc?x=1&y=%20#frag", "HTTP://example.com",
          "http://example.com?", "http://example.com/#", "http://1.2.3.4:65535/x", "http://h:0/",
          "http://[::1]:8080/status", "http://[2001:db8::7]", "file:///etc/hosts",
          "mailto:someone@example.com", "urn:isbn:0451450523", "about:", "svn+ssh://host/repo/trunk",
          "http://a/?q=/path?x#f/r?g", "http://%C3%BC.example/"}) {
        auto url = URL::parse(text);
        ASSERT_TRUE(url.has_value()) << text;
        EXPECT_EQ(url->absoluteString(), text);
    }
}

TEST(URL, HostsAndPorts) {
    EXPECT_EQ(parsed("http://[::1]:8080/").host(), "::1");
    EXPECT_EQ(parsed("http://[::ffff:10.0.0.1]/").host(), "::ffff:10.0.0.1");
    EXPECT_EQ(parsed("mailto:someone@example.com").host(), std::nullopt);
    EXPECT_EQ(parsed("mailto:someone@example.com").path(), "someone@example.com");
    EXPECT_EQ(parsed("file:///etc/hosts").host(), "");
    // An empty port is allowed and dropped.
    const URL emptyPort = parsed("http://h:/p");
    EXPECT_EQ(emptyPort.port(), std::nullopt);
    EXPECT_EQ(emptyPort.absoluteString(), "http://h/p");
}

TEST(URL, RejectsTextThatIsNotAUrl) {
    const char* const notUrls[] = {
        // clang-format off
        "", "example.com", "/path/only", "://x", "1http://x", "ht tp://x", "http//x", "http://exa mple.com/",
        "http://a/b c", "http://a/b\n", "http://a/\t", " http://a/", "http://host:99999/",
        "http://host:65536/", "http://host:8a/", "http://host:-1/", "http://host:1:2/", "http://a/%zz",
        "http://a/%4", "http://a/%", "http://a/\xC3\xBC", "http://a/<b>", "http://a/{x}", "http://a/b#c#d",
        "http://a/b\\c", "http://a b@h/", "http://u@v@h/", "http://h^/", "http://[::1/", "http://::1/",
        "http://[1.2.3.4]/", "http://[fe80::1%25eth0]/", "http://[::1]x/", "http://[]/", "http://[g::1]/",
        "http://a/[x]"
        // clang-format on
    };
    for (const char* text : notUrls) EXPECT_FALSE(URL::parse(text).has_value()) << '"' << text << '"';
    EXPECT_FALSE(URL::parse(std::string_view("http://a/\0b", 11)).has_value());
}

TEST(URL, AppendsOneEncodedSegment) {
    const URL repository = parsed("https://repo.example.com");
    const URL changelog = repository.appendingPathComponent("depictions")
                              .appendingPathComponent("my tweak")
                              .appendingPathComponent("changelog.plist");
    EXPECT_EQ(changelog.absoluteString(), "https://repo.example.com/depictions/my%20tweak/changelog.plist");
    EXPECT_EQ(parsed("https://r.example/dir/").appendingPathComponent("a/b?#").absoluteString(),
              "https://r.example/dir/a%2Fb%3F%23");
    EXPECT_EQ(parsed("https://r.example/x?q=1#f").appendingPathComponent("y").absoluteString(),
              "https://r.example/x/y?q=1#f");
    EXPECT_EQ(parsed("urn:").appendingPathComponent("isbn").absoluteString(), "urn:isbn");
    EXPECT_TRUE(URL::parse(changelog.absoluteString()).has_value());
}

TEST(URL, PercentEncodingRoundTrips) {
    const std::string text = "a b/ü?&=#%@:";
    EXPECT_EQ(URL::percentEncoded(text, URL::Allowed::PathSegment), "a%20b%2F%C3%BC%3F&=%23%25@:");
    EXPECT_EQ(URL::percentEncoded(text, URL::Allowed::Path), "a%20b/%C3%BC%3F&=%23%25@:");
    EXPECT_EQ(URL::percentEncoded(text, URL::Allowed::Query), "a%20b/%C3%BC?&=%23%25@:");
    EXPECT_EQ(URL::percentEncoded(text, URL::Allowed::Host), "a%20b%2F%C3%BC%3F&=%23%25%40%3A");
    for (auto allowed : {URL::Allowed::UserInfo, URL::Allowed::Host, URL::Allowed::Path,
                         URL::Allowed::PathSegment, URL::Allowed::Query, URL::Allowed::Fragment})
        EXPECT_EQ(URL::percentDecoded(URL::percentEncoded(text, allowed)), text);
    EXPECT_EQ(URL::percentDecoded("%c3%BC"), "ü");
    EXPECT_EQ(URL::percentDecoded("%zz"), std::nullopt);
    EXPECT_EQ(URL::percentDecoded("100%"), std::nullopt);
    EXPECT_EQ(URL::percentDecoded("%FF"), std::nullopt);  // not UTF-8
}

}  // namespace

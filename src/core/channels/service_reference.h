#pragma once
// Enigma 2 service references: the text that names a service in a bouquet,
// "type:flags:d0:d1:d2:d3:d4:d5:d6:d7:path". A DVB service (type 1) carries
// its service type, service id, transport stream id, original network id and
// namespace in d0-d4:
//
//   1:0:19:2B66:3F3:1:C00000:0:0:0:

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace vudodu::channels {

// An object that can compare itself with another.
class TObjectEx {
public:
    virtual ~TObjectEx() = default;

    // By default an object equals only itself.
    virtual bool IsEqual(const TObjectEx& other) const;
    // By default the name of the class.
    virtual std::string AsString() const;
    // -1, 0 or 1; by default by the objects' addresses.
    virtual int CompareTo(const TObjectEx& other) const;
};

// Every byte below 0x20, "%" and ":" as "%" and two uppercase hex digits.
std::string EscapePath(std::string_view path);

class TeServiceReference : public TObjectEx {
public:
    TeServiceReference(std::int32_t refType, std::uint32_t flags) : RefType(refType), Flags(flags) {}

    // Equal when type, data and path are; flags, name and provider do not count.
    bool IsEqual(const TObjectEx& other) const override;
    std::string AsString() const override;
    // Ordered by type, then the data numbers, then the path (all signed, the path by bytes).
    int CompareTo(const TObjectEx& other) const override;

    std::int32_t RefType;
    std::uint32_t Flags;
    std::array<std::int32_t, 8> Data{};
    std::string Path;      // 8-bit text
    std::string Name;      // UTF-8, not written to bouquets
    std::string Provider;  // UTF-8, not written to bouquets
};

class TeServiceReferenceDVB : public TeServiceReference {
public:
    TeServiceReferenceDVB() : TeServiceReference(1, 0) {}

    void SetServiceType(std::uint32_t value) { Set(0, value); }
    void SetServiceID(std::uint32_t value) { Set(1, value); }
    void SetTransportStreamID(std::uint32_t value) { Set(2, value); }
    void SetOriginalNetworkID(std::uint32_t value) { Set(3, value); }
    void SetNamespace(std::uint32_t value) { Set(4, value); }

private:
    void Set(std::size_t index, std::uint32_t value) { Data[index] = static_cast<std::int32_t>(value); }
};

}  // namespace vudodu::channels

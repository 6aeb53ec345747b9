/*
 * Checks how VolumeLabelFrom finds the label of the volume holding a path. It takes the mount
 * whose mount point holds the path, a later mount on the same folder winning. It follows the
 * mount's source to its device and takes the name of the label link that leads there, escapes
 * undone. Without a link, a mount at a user's folder in a removable media folder gives that
 * folder's name; anything else gives no label. The fixture builds folders, device files, links and
 * mount table in a temporary folder, and MountSources points the lookup there.
 */
#include "platform/mount_volume_label.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <sys/stat.h>

#include <string>

#include "platform/canonical_path.h"
#include "platform/volume_label.h"
#include "support/temp_dir.h"

namespace vudodu::platform {
namespace {

// A file system of folders, device files and udev's label links, with a
// mount table over it.
class VolumeLabelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The resolved temporary folder, the prefix of every path in the mount table and of every
        // path looked up.
        root_ = *CanonicalPath(dir_.Path());
        for (const char* folder : {"/dev", "/dev/by-uuid", "/by-label", "/mnt", "/mnt/archiv platte", "/mnt/uuid",
                                   "/mnt/over", "/media", "/media/user", "/media/user/STICK", "/media/user/STICK/a",
                                   "/run", "/run/media", "/run/media/user", "/run/media/user/Kamera", "/net", "/other"})
            ::mkdir((root_ + folder).c_str(), 0755);
        // sdd1 and sde1 get no label link, so their mounts fall through to the removable media
        // folders.
        for (const char* device : {"sdb1", "sdc1", "sdd1", "sde1", "sdf1"}) dir_.Write(std::string("dev/") + device, "");
        // Link names carry udev's \x20 for a space; the lookup must give "Mein Archiv".
        Link("../dev/sdb1", "/by-label/Mein\\x20Archiv");
        Link("../dev/sdc1", "/by-label/UEBER");
        Link("../dev/sdf1", "/by-label/UUID-Platte");
        // A relative link from dev/by-uuid to ../sdf1, so the mount source /dev/by-uuid/1234-abcd
        // must be resolved to dev/sdf1 before its label link is found.
        Link("../sdf1", "/dev/by-uuid/1234-abcd");
        // Mount points escape a space as \040, as the kernel's mount table does. sdc1's mount at
        // /mnt/over is covered by a later tmpfs with no device, the nfs source names no file, and
        // the last line has too few fields.
        dir_.Write("mounts", "/dev/root / ext4 rw 0 0\n" +
                                 Line("/dev/sdb1", "/mnt/archiv\\040platte") +
                                 Line("/dev/by-uuid/1234-abcd", "/mnt/uuid") +
                                 Line("/dev/sdc1", "/mnt/over") + "tmpfs " + root_ + "/mnt/over tmpfs rw 0 0\n" +
                                 Line("/dev/sdd1", "/media/user/STICK") + Line("/dev/sde1", "/run/media/user/Kamera") +
                                 "server:/share " + root_ + "/net nfs rw 0 0\n" + "broken line\n");
        sources_.MountTable = root_ + "/mounts";
        sources_.ByLabelFolder = root_ + "/by-label";
        sources_.RemovableMediaFolders = {root_ + "/media", root_ + "/run/media"};
    }

    void Link(const std::string& target, const std::string& name) {
        ASSERT_EQ(::symlink(target.c_str(), (root_ + name).c_str()), 0) << name;
    }
    // One mount table line with device and mount point under the root, followed by type, options,
    // dump and pass fields.
    std::string Line(const std::string& device, const std::string& mountPoint) const {
        return root_ + device + " " + root_ + mountPoint + " ext4 rw 0 0\n";
    }

    testing::TempDir dir_;
    std::string root_;
    MountSources sources_;
};

TEST_F(VolumeLabelTest, LabelLinkElseRemovableMediaFolderElseNothing) {
    const struct {
        const char* What;
        std::string Path;
        std::string Expected;
    } cases[] = {
        {"label link of the device, escapes undone", "/mnt/archiv platte/film.rec", "Mein Archiv"},
        {"mount source is a link to the device", "/mnt/uuid/film.rec", "UUID-Platte"},
        {"the later mount over a folder counts", "/mnt/over/film.rec", ""},
        {"no label link, below /media/USER", "/media/user/STICK/a/film.rec", "STICK"},
        {"no label link, below /run/media/USER", "/run/media/user/Kamera/film.rec", "Kamera"},
        {"a device that is no file", "/net/film.rec", ""},
        {"the root file system without label", "/other/film.rec", ""},
        {"a folder that does not exist, under a labelled mount", "/mnt/archiv platte/neu/film.rec", "Mein Archiv"},
    };
    for (const auto& c : cases) EXPECT_EQ(VolumeLabelFrom(root_ + c.Path, sources_), c.Expected) << c.What;
}

// When the mount table or the label folder cannot be read, even a mount with a label link gives no
// label.
TEST_F(VolumeLabelTest, UnreadableSourcesGiveNoLabel) {
    MountSources missing = sources_;
    missing.MountTable = root_ + "/fehlt";
    EXPECT_EQ(VolumeLabelFrom(root_ + "/mnt/archiv platte/film.rec", missing), "");
    missing = sources_;
    missing.ByLabelFolder = root_ + "/fehlt";
    EXPECT_EQ(VolumeLabelFrom(root_ + "/mnt/archiv platte/film.rec", missing), "");
}

TEST(VolumeLabelOf, AnswersForTheSystemsOwnMounts) {
    // Whatever this machine's labels are, a label has no escapes left and a
    // path nowhere gives the root file system's label or none.
    const std::string label = VolumeLabelOf("/");
    EXPECT_EQ(label.find("\\x"), std::string::npos);
    EXPECT_EQ(VolumeLabelOf("/gibt/es/nicht/film.rec"), label);
}

}  // namespace
}  // namespace vudodu::platform

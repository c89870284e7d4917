// Atomic replacement of an output file.
#include "pdf/pdf_file_output.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// realpath resolves every symbolic link, so the rename below replaces the link's target and leaves
// the link in place; when it fails, the path is used as given and a new file is made there.
std::string cible_reelle(const std::string& chemin) {
    char* reel = realpath(chemin.c_str(), nullptr);
    if (reel == nullptr) return chemin;  // a new file, or a dangling link
    std::string resultat(reel);
    std::free(reel);
    return resultat;
}

// Examples: "a/b.pdf" gives "a", "b.pdf" gives ".", "/b.pdf" gives "/".
std::string dossier_de(const std::string& chemin) {
    const std::size_t barre = chemin.rfind('/');
    if (barre == std::string::npos) return ".";
    if (barre == 0) return "/";
    return chemin.substr(0, barre);
}

mode_t droits_du_fichier(const std::string& chemin) {
    struct stat etat;
    // Only the permission bits (07777) of an existing regular file are kept.
    if (stat(chemin.c_str(), &etat) == 0 && S_ISREG(etat.st_mode)) return etat.st_mode & 07777;
    // umask can only be read by setting it, so it is set to 0 and put back at once; with a umask
    // of 022 a new file gets 0644.
    const mode_t masque = umask(0);
    umask(masque);
    return 0666 & ~masque;
}

bool ecrit_tout(int fd, const std::string& contenu) {
    const char* p = contenu.data();
    std::size_t reste = contenu.size();
    while (reste > 0) {
        // write may take fewer bytes than asked, so the loop goes on from where it stopped; an
        // interrupted call is retried.
        const ssize_t n = write(fd, p, reste);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        reste -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

bool remplace_fichier(const std::string& chemin, const std::string& contenu) {
    if (chemin.empty()) return false;
    const std::string cible = cible_reelle(chemin);
    // The temporary file sits in the target's directory, so rename never crosses a filesystem and
    // replaces the target in one step.
    const std::string modele = dossier_de(cible) + "/.kvq-XXXXXX";
    std::vector<char> nom(modele.begin(), modele.end());
    nom.push_back('\0');
    const int fd = mkstemp(nom.data());
    if (fd < 0) return false;
    bool ok = fchmod(fd, droits_du_fichier(cible)) == 0;
    ok = ok && ecrit_tout(fd, contenu);
    ok = ok && fsync(fd) == 0;
    // close runs even after a failed step, and its own failure also fails the whole, since a write
    // error may first show there.
    ok = (close(fd) == 0) && ok;
    ok = ok && std::rename(nom.data(), cible.c_str()) == 0;
    // A failed rename leaves the target untouched, and the temporary file is removed.
    if (!ok) unlink(nom.data());
    return ok;
}

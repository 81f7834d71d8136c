/* Makes the certificate in the PEM file named by the first argument a trusted root of the
 * current user (the "ROOT" store), replacing an equal one, so that running it again changes
 * nothing. Exit code 0 when the store holds it. Cases run it in their set-up, before the runtime
 * starts: the store is read when a process first builds a certificate chain. */
#include <windows.h>

#include <wincrypt.h>
#include <stdio.h>

static BYTE pem[65536];
static BYTE der[65536];

int main(int argc, char **argv) {
    FILE *file;
    size_t length;
    DWORD derLength = sizeof der;
    HCERTSTORE store;
    BOOL added;
    if (argc != 2 || !(file = fopen(argv[1], "rb"))) return 2;
    length = fread(pem, 1, sizeof pem - 1, file);
    fclose(file);
    if (!CryptStringToBinaryA((const char *)pem, (DWORD)length, CRYPT_STRING_BASE64HEADER, der, &derLength, NULL, NULL))
        return 3;
    store = CertOpenSystemStoreA(0, "ROOT");
    if (!store) return 4;
    added = CertAddEncodedCertificateToStore(store, X509_ASN_ENCODING, der, derLength,
                                             CERT_STORE_ADD_REPLACE_EXISTING, NULL);
    CertCloseStore(store, 0);
    return added ? 0 : 5;
}

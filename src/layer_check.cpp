// The program of a layer check: it links the whole of one core folder's
// library against the libraries below it, and does nothing.
int main() {
    return 0;
}

// An ordinary program with no version block in it.
int main() {
    return 0;
}

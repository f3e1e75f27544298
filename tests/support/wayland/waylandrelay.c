/* A relay between Wayland clients and their compositor that passes every
 * message and file descriptor along, and changes what the clients hear of
 * an output's power: what a compositor would say that the headless one
 * cannot (Debian 12's wlroots cannot turn a headless output off, so it
 * always tells the mode "on").
 *
 *   waylandrelay COMPOSITOR-SOCKET RELAY-SOCKET
 *
 * Prints "ready" once RELAY-SOCKET listens; relays each client that
 * connects. Each line on stdin, "MANAGER OUTPUT MODE", has every power
 * object a client asks the zwlr_output_power_manager_v1 MANAGER for on the
 * wl_output OUTPUT from then on tell MODE in its mode events; "MANAGER
 * OUTPUT" ends that. Prints "ok" for each line. Ends with stdin. */
#include <errno.h>
#include <poll.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

enum { maxFds = 28, bufferSize = 65536 };

struct Chunk {
    char bytes[bufferSize];
    size_t size;
    int fds[maxFds * 4];
    size_t fdCount;
};

static int socketAt(const char *path, int listening)
{
    struct sockaddr_un address = {.sun_family = AF_UNIX};
    if (strlen(path) >= sizeof address.sun_path)
        return -1;
    strcpy(address.sun_path, path);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    const int done = listening ? bind(fd, (struct sockaddr *)&address, sizeof address) == 0 && listen(fd, 1) == 0
                               : connect(fd, (struct sockaddr *)&address, sizeof address) == 0;
    if (!done) {
        close(fd);
        return -1;
    }
    return fd;
}

/* Appends what `from` has to `chunk`, its descriptors too; 0 once it ends. */
static int receive(int from, struct Chunk *chunk)
{
    char control[CMSG_SPACE(sizeof(int) * maxFds)];
    struct iovec data = {chunk->bytes + chunk->size, bufferSize - chunk->size};
    struct msghdr message = {.msg_iov = &data, .msg_iovlen = 1, .msg_control = control,
                             .msg_controllen = sizeof control};
    const ssize_t got = recvmsg(from, &message, MSG_CMSG_CLOEXEC);
    if (got <= 0)
        return 0;
    chunk->size += (size_t)got;
    for (struct cmsghdr *header = CMSG_FIRSTHDR(&message); header; header = CMSG_NXTHDR(&message, header)) {
        if (header->cmsg_level != SOL_SOCKET || header->cmsg_type != SCM_RIGHTS)
            continue;
        const size_t count = (header->cmsg_len - CMSG_LEN(0)) / sizeof(int);
        for (size_t i = 0; i < count && chunk->fdCount < maxFds * 4; ++i)
            memcpy(&chunk->fds[chunk->fdCount++], CMSG_DATA(header) + i * sizeof(int), sizeof(int));
    }
    return 1;
}

/* Sends the first `size` bytes of `chunk` with all its descriptors, which
 * go with the first bytes sent (a stream socket carries none without
 * bytes); nothing while there are no bytes to send. */
static int sendPart(int to, struct Chunk *chunk, size_t size)
{
    size_t sent = 0, fdsSent = 0;
    while (sent < size) {
        char control[CMSG_SPACE(sizeof(int) * maxFds)];
        memset(control, 0, sizeof control);
        struct iovec data = {chunk->bytes + sent, size - sent};
        struct msghdr message = {.msg_iov = &data, .msg_iovlen = 1};
        const size_t fds = chunk->fdCount - fdsSent < maxFds ? chunk->fdCount - fdsSent : maxFds;
        if (fds) {
            message.msg_control = control;
            message.msg_controllen = CMSG_SPACE(sizeof(int) * fds);
            struct cmsghdr *header = CMSG_FIRSTHDR(&message);
            header->cmsg_level = SOL_SOCKET;
            header->cmsg_type = SCM_RIGHTS;
            header->cmsg_len = CMSG_LEN(sizeof(int) * fds);
            memcpy(CMSG_DATA(header), chunk->fds + fdsSent, sizeof(int) * fds);
        }
        const ssize_t wrote = sendmsg(to, &message, MSG_NOSIGNAL);
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0)
            return 0;
        sent += (size_t)wrote;
        fdsSent += fds;
    }
    if (size == 0)
        return 1;
    for (size_t i = 0; i < chunk->fdCount; ++i)
        close(chunk->fds[i]);
    chunk->fdCount = 0;
    memmove(chunk->bytes, chunk->bytes + size, chunk->size - size);
    chunk->size -= size;
    return 1;
}

/* The length of the whole messages at the start of `chunk`. */
static size_t wholeMessages(const struct Chunk *chunk)
{
    size_t length = 0;
    while (chunk->size - length >= 8) {
        uint32_t sizeAndOpcode;
        memcpy(&sizeAndOpcode, chunk->bytes + length + 4, 4);
        const size_t size = sizeAndOpcode >> 16;
        if (size < 8 || chunk->size - length < size)
            break;
        length += size;
    }
    return length;
}

/* What the client is to hear of an output's power. */
struct Rule {
    uint32_t manager, output, mode;
};

enum { maxRules = 16, maxPowers = 64 };
static struct Rule rules[maxRules];
static size_t ruleCount;

static struct Rule *ruleFor(uint32_t manager, uint32_t output)
{
    for (size_t i = 0; i < ruleCount; ++i)
        if (rules[i].manager == manager && rules[i].output == output)
            return &rules[i];
    return NULL;
}

/* Reads "MANAGER OUTPUT [MODE]" lines into the rules; 0 once stdin ends. */
static int readCommands(void)
{
    char lines[512];
    const ssize_t got = read(STDIN_FILENO, lines, sizeof lines - 1);
    if (got <= 0)
        return 0;
    lines[got] = 0;
    for (char *line = strtok(lines, "\n"); line; line = strtok(NULL, "\n")) {
        unsigned manager = 0, output = 0, mode = 0;
        const int read = sscanf(line, "%u %u %u", &manager, &output, &mode);
        struct Rule *rule = ruleFor(manager, output);
        if (read == 3 && !rule && ruleCount < maxRules)
            rule = &rules[ruleCount++];
        if (read == 3 && rule)
            *rule = (struct Rule){manager, output, mode};
        else if (read == 2 && rule)
            *rule = rules[--ruleCount];
        printf("ok\n");
        fflush(stdout);
    }
    return 1;
}

/* A power object the client asked for, and what for. */
struct Power {
    uint32_t id, manager, output;
};

/* One client's connection and its own to the compositor. */
struct Link {
    int client, compositor;
    struct Chunk fromClient, fromCompositor;
    struct Power powers[maxPowers];
    size_t powerCount;
};

/* The power objects the client asks a manager with a rule for, and those it destroys. */
static void noteRequests(struct Link *link, size_t length)
{
    const char *bytes = link->fromClient.bytes;
    for (size_t at = 0, size; at < length; at += size) {
        uint32_t words[4];
        memcpy(words, bytes + at, sizeof words[0] * 2);
        size = words[1] >> 16;
        const uint32_t opcode = words[1] & 0xffff;
        for (size_t i = 0; i < ruleCount && opcode == 0 && size == 16; ++i)
            if (rules[i].manager == words[0] && link->powerCount < maxPowers) {
                memcpy(words + 2, bytes + at + 8, sizeof words[0] * 2);
                link->powers[link->powerCount++] = (struct Power){words[2], words[0], words[3]};
                break;
            }
        for (size_t i = 0; i < link->powerCount && opcode == 1 && size == 8; ++i)
            if (link->powers[i].id == words[0]) {
                link->powers[i] = link->powers[--link->powerCount];
                break;
            }
    }
}

/* The mode events of the power objects a rule is for, told as it says. */
static void rewriteEvents(struct Link *link, size_t length)
{
    char *bytes = link->fromCompositor.bytes;
    for (size_t at = 0, size; at < length; at += size) {
        uint32_t words[2];
        memcpy(words, bytes + at, sizeof words);
        size = words[1] >> 16;
        if ((words[1] & 0xffff) != 0 || size != 12)
            continue;
        for (size_t i = 0; i < link->powerCount; ++i) {
            const struct Power *power = &link->powers[i];
            const struct Rule *rule = power->id == words[0] ? ruleFor(power->manager, power->output) : NULL;
            if (rule)
                memcpy(bytes + at + 8, &rule->mode, sizeof rule->mode);
        }
    }
}

enum { maxLinks = 8 };
static struct Link links[maxLinks];
static size_t linkCount;

static void dropLink(size_t at)
{
    close(links[at].client);
    close(links[at].compositor);
    for (size_t i = 0; i < links[at].fromClient.fdCount; ++i)
        close(links[at].fromClient.fds[i]);
    for (size_t i = 0; i < links[at].fromCompositor.fdCount; ++i)
        close(links[at].fromCompositor.fds[i]);
    memmove(&links[at], &links[at + 1], (linkCount - at - 1) * sizeof links[0]);
    --linkCount;
}

/* Passes on the whole messages that came from `from`, once `look` has read
 * or changed them: 0 once either end has gone. */
static int forward(struct Link *link, int from, int to, struct Chunk *chunk, void (*look)(struct Link *, size_t))
{
    if (!receive(from, chunk))
        return 0;
    const size_t whole = wholeMessages(chunk);
    look(link, whole);
    return sendPart(to, chunk, whole);
}

/* Passes on what came on the link: 0 once either end has gone. */
static int pass(struct Link *link, short clientEvents, short compositorEvents)
{
    return (!clientEvents || forward(link, link->client, link->compositor, &link->fromClient, noteRequests))
        && (!compositorEvents || forward(link, link->compositor, link->client, &link->fromCompositor, rewriteEvents));
}

int main(int argc, char **argv)
{
    if (argc != 3) {
        fprintf(stderr, "usage: waylandrelay COMPOSITOR-SOCKET RELAY-SOCKET\n");
        return 2;
    }
    unlink(argv[2]);
    const int listening = socketAt(argv[2], 1);
    if (listening < 0) {
        perror("waylandrelay: cannot listen");
        return 1;
    }
    printf("ready\n");
    fflush(stdout);
    for (;;) {
        struct pollfd ends[2 + 2 * maxLinks] = {{STDIN_FILENO, POLLIN, 0}, {listening, POLLIN, 0}};
        for (size_t i = 0; i < linkCount; ++i) {
            ends[2 + 2 * i] = (struct pollfd){links[i].client, POLLIN, 0};
            ends[3 + 2 * i] = (struct pollfd){links[i].compositor, POLLIN, 0};
        }
        if (poll(ends, 2 + 2 * linkCount, -1) < 0) {
            if (errno == EINTR)
                continue;
            return 1;
        }
        if (ends[0].revents && !readCommands())
            return 0;
        for (size_t i = linkCount; i-- > 0;)
            if (!pass(&links[i], ends[2 + 2 * i].revents, ends[3 + 2 * i].revents))
                dropLink(i);
        if (ends[1].revents && linkCount < maxLinks) {
            struct Link *link = &links[linkCount];
            link->client = accept4(listening, NULL, NULL, SOCK_CLOEXEC);
            link->compositor = socketAt(argv[1], 0);
            link->fromClient.size = link->fromClient.fdCount = 0;
            link->fromCompositor.size = link->fromCompositor.fdCount = 0;
            link->powerCount = 0;
            if (link->client < 0 || link->compositor < 0) {
                perror("waylandrelay: no client or no compositor");
                return 1;
            }
            ++linkCount;
        }
    }
}

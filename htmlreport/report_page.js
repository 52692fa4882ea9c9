// The report page's script: draws the tables from the page's JSON blocks
// (only the rows in view), sorts and filters them, opens and closes the
// folders of the list, and makes the map answer the pointer. It loads
// nothing: everything it reads is in the page.
(function () {
  'use strict';
  var errors = [];
  window.addEventListener('error', function (event) { errors.push(String(event.message)); });

  function block(id) {
    var element = document.getElementById(id);
    return element ? JSON.parse(element.textContent) : null;
  }

  // 1234567 as "1,234,567"; a decimal part stays as it is.
  function grouped(value) {
    var text = String(value), sign = '';
    if (text.charAt(0) === '-') { sign = '-'; text = text.slice(1); }
    var parts = text.split('.'), whole = parts[0], out = '';
    while (whole.length > 3) { out = ',' + whole.slice(-3) + out; whole = whole.slice(0, -3); }
    return sign + whole + out + (parts.length > 1 ? '.' + parts[1] : '');
  }
  function signed(value) { return value > 0 ? '+' + grouped(value) : grouped(value); }
  // ASCII letters match either case, as in the desktop program's filter.
  function fold(text) { return text.replace(/[A-Z]/g, function (c) { return c.toLowerCase(); }); }
  function filterWords(typed) { return fold(typed).split(/[ \t]+/).filter(function (w) { return w !== ''; }); }
  function holdsAll(text, words) {
    var folded = fold(text);
    for (var i = 0; i < words.length; ++i) if (folded.indexOf(words[i]) < 0) return false;
    return true;
  }
  // A name as the desktop program shows it: a byte outside UTF-8 (which the
  // JSON holds as \udcXX) and a control character as \xNN, a newline \n,
  // a tab \t, so every name is one line of readable text.
  function displayName(name) {
    return name.replace(/[\u0000-\u001f\u007f\udc80-\udcff]/g, function (c) {
      if (c === '\n') return '\\n';
      if (c === '\t') return '\\t';
      var code = c.charCodeAt(0) & 0xff;
      return '\\x' + (code < 16 ? '0' : '') + code.toString(16);
    });
  }
  function compareText(a, b) { a = fold(a); b = fold(b); return a < b ? -1 : a > b ? 1 : 0; }

  var ROW_HEIGHT = 24;

  // A sortable, filterable table of `items` that draws only the rows in
  // view. plan.columns: {key, title, kind: name|word|number|delta|ratio};
  // plan.label(item) gives a row's name as shown, plan.words(item) the
  // text the filter looks in (null: the row never matches a word);
  // plan.tree, when set, gives the order with folders open and closed.
  function Grid(box, plan) {
    var self = this;
    this.plan = plan;
    this.sortKey = null;
    this.descending = false;
    this.words = [];
    this.shown = plan.items.slice();
    var template = plan.columns.map(function (c) {
      return c.kind === 'name' ? 'minmax(16rem, 1fr)' : c.kind === 'word' ? '7rem' : c.title.length > 9 ? '8.5rem' : '6.5rem';
    }).join(' ');
    this.head = document.createElement('div');
    this.head.className = 'head';
    this.head.style.gridTemplateColumns = template;
    plan.columns.forEach(function (column) {
      var button = document.createElement('button');
      button.type = 'button';
      button.textContent = column.title;
      button.setAttribute('data-key', column.key);
      if (column.kind !== 'name' && column.kind !== 'word') button.className = 'n';
      button.addEventListener('click', function () { self.sortBy(column.key); });
      self.head.appendChild(button);
    });
    this.body = document.createElement('div');
    this.body.className = 'body';
    this.spacer = document.createElement('div');
    this.rows = document.createElement('div');
    this.rows.className = 'rows';
    this.body.appendChild(this.spacer);
    this.body.appendChild(this.rows);
    box.appendChild(this.head);
    box.appendChild(this.body);
    this.template = template;
    var pending = false;
    this.body.addEventListener('scroll', function () {
      if (pending) return;
      pending = true;
      window.requestAnimationFrame(function () { pending = false; self.draw(); });
    });
    var section = box.parentNode;
    this.count = section.querySelector('.shown');
    var field = section.querySelector('.filter');
    if (field) field.addEventListener('input', function () { self.filter(field.value); });
    this.arrange();
  }

  Grid.prototype.column = function (key) {
    for (var i = 0; i < this.plan.columns.length; ++i) if (this.plan.columns[i].key === key) return this.plan.columns[i];
    return null;
  };

  // A click on the sorted column turns its order; another column starts
  // with the largest first (a name with A first).
  Grid.prototype.sortBy = function (key) {
    var column = this.column(key);
    if (this.sortKey === key) {
      this.descending = !this.descending;
    } else {
      this.sortKey = key;
      this.descending = column.kind !== 'name' && column.kind !== 'word';
    }
    var buttons = this.head.querySelectorAll('button');
    for (var i = 0; i < buttons.length; ++i) {
      var own = buttons[i].getAttribute('data-key') === key;
      if (own) buttons[i].setAttribute('aria-sort', this.descending ? 'descending' : 'ascending');
      else buttons[i].removeAttribute('aria-sort');
    }
    this.arrange();
  };

  Grid.prototype.filter = function (typed) {
    this.words = filterWords(typed);
    this.arrange();
  };

  // The tree shows while nothing narrows or sorts the rows.
  Grid.prototype.inTree = function () {
    return this.plan.tree && this.words.length === 0 && (this.sortKey === null || (this.sortKey === this.plan.nameKey && !this.descending));
  };

  Grid.prototype.arrange = function () {
    var plan = this.plan, words = this.words;
    if (this.inTree()) {
      this.shown = plan.tree.visible();
    } else {
      var items = plan.items;
      if (words.length > 0) {
        items = items.filter(function (item) { var text = plan.words(item); return text !== null && holdsAll(text, words); });
      }
      if (this.sortKey !== null) {
        var column = this.column(this.sortKey), sign = this.descending ? -1 : 1;
        var keyed = items.map(function (item, place) { return {item: item, place: place, value: plan.value(item, column)}; });
        keyed.sort(function (a, b) {
          var order = typeof a.value === 'string' ? compareText(a.value, b.value) : a.value - b.value;
          return order !== 0 ? sign * order : a.place - b.place;
        });
        items = keyed.map(function (k) { return k.item; });
      }
      this.shown = items;
    }
    this.spacer.style.height = (this.shown.length * ROW_HEIGHT) + 'px';
    // A short table takes only its rows' room; a long one scrolls in 28rem.
    this.body.style.height = Math.min(this.shown.length * ROW_HEIGHT + 4, 448) + 'px';
    if (this.count) {
      // Closed folders hide rows of the tree, but none is left out.
      this.count.textContent = this.words.length === 0 ? grouped(plan.items.length) + ' rows'
        : grouped(this.shown.length) + ' of ' + grouped(plan.items.length) + ' rows shown';
    }
    this.draw();
  };

  Grid.prototype.draw = function () {
    var first = Math.max(0, Math.floor(this.body.scrollTop / ROW_HEIGHT) - 5);
    var last = Math.min(this.shown.length, first + Math.ceil((this.body.clientHeight || 480) / ROW_HEIGHT) + 10);
    var plan = this.plan, tree = this.inTree(), self = this;
    var fragment = document.createDocumentFragment();
    for (var i = first; i < last; ++i) {
      var item = this.shown[i], row = document.createElement('div');
      row.className = 'row' + (item.dir ? ' dir' : '');
      row.style.gridTemplateColumns = this.template;
      plan.columns.forEach(function (column) {
        var cell = document.createElement('span');
        if (column.kind === 'name') {
          cell.className = 'name';
          if (tree) {
            cell.style.paddingLeft = (item.depth * 14) + 'px';
            var toggle = document.createElement('span');
            toggle.className = 'toggle';
            if (item.children && item.children.length > 0) {
              toggle.textContent = item.open ? '\u25BE' : '\u25B8';
              toggle.addEventListener('click', function (it) { return function () { it.open = !it.open; self.arrange(); }; }(item));
            }
            cell.appendChild(toggle);
            cell.appendChild(document.createTextNode(item.short));
          } else {
            cell.textContent = plan.label(item);
          }
          cell.title = plan.label(item);
        } else {
          var value = item.row[column.key];
          cell.textContent = column.kind === 'number' ? grouped(value) : column.kind === 'delta' ? signed(value) : String(value);
          if (column.kind !== 'word') cell.className = 'n';
          else if (column.key === 'status') cell.className = 'status-' + value;
        }
        row.appendChild(cell);
      });
      fragment.appendChild(row);
    }
    this.rows.style.transform = 'translateY(' + (first * ROW_HEIGHT) + 'px)';
    this.rows.textContent = '';
    this.rows.appendChild(fragment);
  };

  // The project's rows as items of a tree: each folder's children in the
  // order of the rows; the project's folder and the folders above it are
  // matched by no word, those above it not shown at all.
  function projectItems(rows, base) {
    var byName = {}, items = [], roots = [];
    rows.forEach(function (row, index) {
      var name = row.name, inside = base === '' || name === base || name.indexOf(base + '/') === 0;
      if (!inside) return;
      var relative = name === base ? (base.slice(base.lastIndexOf('/') + 1) || '/') : base === '' ? name : name.slice(base.length + 1);
      var item = {row: row, index: index, dir: row.type === 'DIR', relative: relative, isBase: name === base,
                  shown: displayName(relative), short: displayName(relative.slice(relative.lastIndexOf('/') + 1) || relative),
                  children: [], open: false, depth: 0};
      byName[name] = item;
      items.push(item);
    });
    items.forEach(function (item) {
      var name = item.row.name, slash = name.lastIndexOf('/');
      var parent = slash > 0 ? byName[name.slice(0, slash)] : slash === 0 && name !== '/' ? byName['/'] : undefined;
      if (parent && parent !== item) parent.children.push(item); else roots.push(item);
    });
    function place(item, depth) {
      item.depth = depth;
      item.open = depth < 2;
      item.children.forEach(function (child) { place(child, depth + 1); });
    }
    roots.forEach(function (root) { place(root, 0); });
    var tree = {
      visible: function () {
        var out = [];
        function walk(item) { out.push(item); if (item.open) item.children.forEach(walk); }
        roots.forEach(walk);
        return out;
      }
    };
    return {items: items, tree: tree, byIndex: function (index) { return byName[rows[index].name]; },
            byName: function (name) { return byName[name]; }};
  }

  var numberColumns = [
    {key: 'size', title: 'Size', kind: 'number'}, {key: 'loc', title: 'LOC', kind: 'number'},
    {key: 'lloc', title: 'LLOC', kind: 'number'}, {key: 'comml', title: 'CommL', kind: 'number'},
    {key: 'ratio', title: 'Comment Ratio', kind: 'ratio'}
  ];
  function valueOf(item, column) {
    var value = item.row[column.key];
    if (column.kind === 'name') return item.relative;
    if (column.kind === 'ratio') return parseFloat(value);
    return value;
  }

  var settings = block('quorvel-settings') || {};
  var grids = {};

  function startList() {
    var rows = block('quorvel-rows'), box = document.querySelector('[data-grid=list]');
    if (!rows || !box) return null;
    var project = projectItems(rows, settings.base || '');
    grids.list = new Grid(box, {
      items: project.items, tree: project.tree, nameKey: 'name',
      columns: [{key: 'name', title: 'Name', kind: 'name'}].concat(numberColumns),
      label: function (item) { return item.shown; },
      words: function (item) { return item.isBase ? null : item.relative; },
      value: valueOf
    });
    return project;
  }

  function startChanges() {
    var rows = block('quorvel-changes'), box = document.querySelector('[data-grid=changes]');
    if (!rows || !box) return;
    var items = rows.map(function (row, index) {
      return {row: row, index: index, dir: row.type === 'DIR', relative: row.name, shown: displayName(row.name)};
    });
    grids.changes = new Grid(box, {
      items: items, nameKey: 'name',
      columns: [{key: 'name', title: 'Name', kind: 'name'}, {key: 'status', title: 'Status', kind: 'word'},
        {key: 'size', title: 'Size', kind: 'number'}, {key: 'size_delta', title: '\u0394 Size', kind: 'delta'},
        {key: 'loc', title: 'LOC', kind: 'number'}, {key: 'loc_delta', title: '\u0394 LOC', kind: 'delta'},
        {key: 'lloc', title: 'LLOC', kind: 'number'}, {key: 'lloc_delta', title: '\u0394 LLOC', kind: 'delta'},
        {key: 'comml', title: 'CommL', kind: 'number'}, {key: 'comml_delta', title: '\u0394 CommL', kind: 'delta'},
        {key: 'ratio', title: 'Ratio', kind: 'ratio'}, {key: 'ratio_old', title: 'Old Ratio', kind: 'ratio'}],
      label: function (item) { return item.shown; },
      words: function (item) { return item.relative === '.' ? null : item.relative; },
      value: function (item, column) { return column.kind === 'word' ? item.row[column.key] : valueOf(item, column); }
    });
  }

  function startHistory() {
    var rows = block('quorvel-history'), box = document.querySelector('[data-grid=history]');
    if (!rows || !box) return;
    var items = rows.map(function (row, index) { return {row: row, index: index, relative: row.path, shown: displayName(row.path)}; });
    var columns = [{key: 'rev', title: 'Rev', kind: 'word'}, {key: 'date', title: 'Date', kind: 'word'},
      {key: 'path', title: 'Path', kind: 'name'}, {key: 'files', title: 'Files', kind: 'number'}].concat(numberColumns);
    if (settings.historyFunctions) {
      columns = columns.concat([{key: 'functions', title: 'Functions', kind: 'number'},
        {key: 'ccn_max', title: 'CCN Max', kind: 'number'}, {key: 'ccn_mean', title: 'CCN Mean', kind: 'ratio'},
        {key: 'ccn_over', title: 'CCN Over', kind: 'number'}]);
    }
    grids.history = new Grid(box, {
      items: items, nameKey: 'path', columns: columns,
      label: function (item) { return item.shown; },
      words: function (item) { return item.relative + ' ' + item.row.rev; },
      value: function (item, column) {
        if (column.kind === 'word') return item.row[column.key];
        return column.kind === 'ratio' ? parseFloat(item.row[column.key]) : column.kind === 'name' ? item.relative : item.row[column.key];
      }
    });
  }

  // The map: colours switched between comment ratio and complexity, the
  // counts of the entry under the pointer, a click zooming into a folder.
  function startMap(project) {
    var picture = document.getElementById('map-picture');
    if (!picture || !project) return;
    var box = picture.parentNode;
    box.insertBefore(picture.content, picture);
    var svg = box.querySelector('svg.map'), rows = block('quorvel-rows'), tip = box.querySelector('.tip');
    var where = document.querySelector('#map .where');
    var whole = '0 0 ' + svg.getAttribute('data-width') + ' ' + svg.getAttribute('data-height');
    var folders = {};
    var rects = svg.querySelectorAll('rect[data-i]');
    for (var i = 0; i < rects.length; ++i) if (rects[i].getAttribute('class') === 'd') folders[rects[i].getAttribute('data-i')] = rects[i];
    function colour(byCcn) {
      svg.classList.toggle('ccn', byCcn);
      var painted = svg.querySelectorAll('[data-c]');
      for (var k = 0; k < painted.length; ++k) {
        var element = painted[k];
        if (!element.hasAttribute('data-f')) element.setAttribute('data-f', element.getAttribute('fill'));
        element.setAttribute('fill', element.getAttribute(byCcn ? 'data-c' : 'data-f'));
      }
    }
    var radios = document.querySelectorAll('#map input[name=colour]');
    for (var r = 0; r < radios.length; ++r) radios[r].addEventListener('change', function (event) { colour(event.target.value === 'ccn'); });
    if (settings.mapByComplexity) colour(true);
    function nameOf(index) { var item = project.byIndex(index); return item ? item.shown : displayName(rows[index].name); }
    svg.addEventListener('mousemove', function (event) {
      var target = event.target;
      if (!target.hasAttribute || !target.hasAttribute('data-i')) { tip.hidden = true; return; }
      var index = Number(target.getAttribute('data-i')), row = rows[index];
      var lines = [nameOf(index), 'Size ' + grouped(row.size), 'LOC ' + grouped(row.loc), 'LLOC ' + grouped(row.lloc),
        'CommL ' + grouped(row.comml), 'Comment ratio ' + row.ratio];
      if (target.hasAttribute('data-m')) lines.push('CCN Max ' + target.getAttribute('data-m'));
      if (target.hasAttribute('data-r')) {
        var small = Number(target.getAttribute('data-r'));
        lines.push('and ' + grouped(small) + (small === 1 ? ' file' : ' files') + ' too small to draw');
      }
      tip.textContent = lines.join('\n');
      var bounds = box.getBoundingClientRect();
      tip.style.left = (event.clientX - bounds.left + 14) + 'px';
      tip.style.top = (event.clientY - bounds.top + 14) + 'px';
      tip.hidden = false;
    });
    svg.addEventListener('mouseleave', function () { tip.hidden = true; });
    function zoom(rect) {
      if (!rect) {
        svg.setAttribute('viewBox', whole);
        where.textContent = '';
        return;
      }
      svg.setAttribute('viewBox', [rect.getAttribute('x'), rect.getAttribute('y'), rect.getAttribute('width'), rect.getAttribute('height')].join(' '));
      where.textContent = nameOf(Number(rect.getAttribute('data-i')));
    }
    svg.addEventListener('click', function (event) {
      var target = event.target;
      if (!target.hasAttribute || !target.hasAttribute('data-i')) return;
      if (target.getAttribute('class') === 'd') { zoom(target); return; }
      // A file's click zooms into the folder that holds it.
      var name = rows[Number(target.getAttribute('data-i'))].name;
      for (var slash = name.lastIndexOf('/'); slash > 0; slash = name.lastIndexOf('/', slash - 1)) {
        var parent = project.byName(name.slice(0, slash));
        if (parent && folders[parent.index]) { zoom(folders[parent.index]); return; }
      }
    });
    document.querySelector('#map .whole').addEventListener('click', function () { zoom(null); });
  }

  // With #selftest the page checks itself, as a browser without a person
  // sees it: the rows drawn, a sort by LOC, the map and the functions, and
  // any script error; the result goes in a pre element of id selftest.
  function selfTest() {
    var result = {errors: errors, readyMs: readyMs, mapMs: mapMs};
    var list = grids.list;
    if (list) {
      var names = function () {
        var drawn = document.querySelectorAll('[data-grid=list] .row .name');
        return Array.prototype.slice.call(drawn, 0, 6).map(function (cell) { return cell.title; });
      };
      result.rowsDrawn = document.querySelectorAll('[data-grid=list] .row').length;
      result.namesBefore = names();
      var started = window.performance.now();
      document.querySelector('[data-grid=list] button[data-key=loc]').click();
      result.sortMs = window.performance.now() - started;
      result.namesAfter = names();
      result.sortedLoc = list.shown.slice(0, 6).map(function (item) { return item.row.loc; });
    }
    result.mapRects = document.querySelectorAll('svg.map rect[data-i]').length;
    result.functionRows = document.querySelectorAll('#top-functions tbody tr').length;
    var byCogc = document.getElementById('rank-by-cogc');
    if (byCogc) {
      var shown = function (id) { var table = document.getElementById(id); return table !== null && table.offsetParent !== null; };
      result.ranksFirst = [shown('top-functions'), shown('top-functions-cogc')];
      byCogc.click();
      result.ranksByCogc = [shown('top-functions'), shown('top-functions-cogc')];
    }
    result.changesDrawn = document.querySelectorAll('[data-grid=changes] .row').length;
    result.historyDrawn = document.querySelectorAll('[data-grid=history] .row').length;
    var pre = document.createElement('pre');
    pre.id = 'selftest';
    pre.textContent = JSON.stringify(result);
    document.body.appendChild(pre);
  }

  function guarded(work) {
    try {
      work();
    } catch (e) {
      errors.push(String(e && e.stack ? e.stack : e));
    }
  }

  var readyMs = 0, mapMs = 0, project = null;
  guarded(function () {
    project = startList();
    startChanges();
    startHistory();
  });
  // From the start of the page's loading until its tables are drawn; the
  // map follows.
  readyMs = window.performance.now();
  window.setTimeout(function () {
    guarded(function () { startMap(project); });
    mapMs = window.performance.now();
    // The map moved what is below it: a section the address names is
    // brought back into view.
    var named = window.location.hash.length > 1 ? document.getElementById(window.location.hash.slice(1)) : null;
    if (named) named.scrollIntoView();
    if (window.location.hash === '#selftest') selfTest();
  }, 0);
})();
